#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/RemapTable.h"

namespace {

using platform::Object;
using platform::RemapTable;

// Addresses only: the table never reads what its keys point at.
const Object* Key(std::size_t i, std::size_t stride) {
    static std::vector<std::byte> arena(64 * 1024 * 1024);
    return reinterpret_cast<const Object*>(arena.data() + i * stride);
}
Object* Value(std::size_t i) { return reinterpret_cast<Object*>(static_cast<std::uintptr_t>(i + 1) * 16); }

// Keys packed tightly and keys that share their low bits (a page apart) all find their
// copy, with or without room reserved; a key never set finds nothing; a second Set
// replaces; Clear forgets everything and the table works again after it.
TEST(RemapTable, FindsEveryMappingAcrossGrowthAndClears) {
    struct Case {
        std::size_t count, stride, reserve;
    };
    const Case cases[] = {{3, 8, 0}, {5000, 8, 0}, {5000, 4096, 0}, {5000, 144, 5000}, {15000, 408, 100}};
    RemapTable table; // one table for all: each case starts from the last one's Clear
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " keys " << c.stride << " apart");
        table.Clear();
        EXPECT_EQ(table.size(), 0u);
        EXPECT_EQ(table.Find(Key(0, c.stride)), nullptr);
        table.Reserve(c.reserve);
        for (std::size_t i = 0; i < c.count; ++i) table.Set(Key(i, c.stride), Value(i));
        EXPECT_EQ(table.size(), c.count);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < c.count; ++i) wrong += table.Find(Key(i, c.stride)) != Value(i);
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(table.Find(Key(c.count, c.stride)), nullptr);
        EXPECT_EQ(table.Find(nullptr), nullptr);
        table.Set(Key(0, c.stride), Value(7));
        EXPECT_EQ(table.Find(Key(0, c.stride)), Value(7));
        EXPECT_EQ(table.size(), c.count);
    }
    table.Clear();
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(table.Find(Key(i, 408)), nullptr);
}

} // namespace
