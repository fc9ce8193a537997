#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <set>

#include "platform/core/Object.h"
#include "platform/core/RemapTable.h"

namespace {

using platform::Object;
using platform::RemapTable;

// One table through trees of several sizes, as the scene keeps it: every original
// finds its copy; an object of an earlier, larger tree finds nothing, though its token
// still names a place that this tree's list has filled with another object; a second
// Set replaces; Clear forgets everything.
TEST(RemapTable, EachTreeFindsItsOwnCopiesAndNothingOfAnEarlierTree) {
    std::deque<Object> originals(3000), copies(3000);
    RemapTable table;
    const std::size_t trees[] = {3000, 10, 1, 2500};
    for (std::size_t count : trees) {
        SCOPED_TRACE(count);
        table.Clear();
        EXPECT_EQ(table.size(), 0u);
        // This tree takes its originals from the back, so its places hold other objects
        // than the trees before put there.
        const auto original = [&](std::size_t i) { return &originals[originals.size() - 1 - (i * 7 + count) % originals.size()]; };
        table.Reserve(count);
        for (std::size_t i = 0; i < count; ++i) table.Set(original(i), &copies[i]);
        EXPECT_EQ(table.size(), count);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < count; ++i) wrong += table.Find(original(i)) != &copies[i];
        EXPECT_EQ(wrong, 0u);
        // The rest, listed by earlier trees at places this one has filled, find nothing.
        std::set<const Object*> inTree;
        for (std::size_t i = 0; i < count; ++i) inTree.insert(original(i));
        std::size_t strays = 0;
        for (const Object& o : originals) strays += !inTree.count(&o) && table.Find(&o) != nullptr;
        EXPECT_EQ(strays, 0u);
        EXPECT_EQ(table.Find(nullptr), nullptr);
        table.Set(original(0), &copies[count]);
        EXPECT_EQ(table.Find(original(0)), &copies[count]);
        EXPECT_EQ(table.size(), count);
    }
    table.Clear();
    for (const Object& o : originals) ASSERT_EQ(table.Find(&o), nullptr);
}

} // namespace
