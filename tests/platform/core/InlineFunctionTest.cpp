#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/core/InlineFunction.h"

namespace {

using Function = platform::InlineFunction<int(int)>;

// Calls, copies, moves and drops a function holding a callable that captures `life`,
// checking through its use count that every copy is made once and released once.
template <typename Make> void CheckLifetimes(Make make) {
    auto life = std::make_shared<int>(7);
    {
        Function f = make(life);
        EXPECT_EQ(life.use_count(), 2);
        EXPECT_EQ(f(1), 8);

        Function copy = f;
        EXPECT_EQ(life.use_count(), 3);
        EXPECT_EQ(copy(2), 9);

        Function moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(life.use_count(), 3);
        EXPECT_EQ(moved(3), 10);

        f = moved; // replaces a held callable
        EXPECT_EQ(life.use_count(), 3);
        f = nullptr;
        EXPECT_FALSE(f);
        EXPECT_EQ(life.use_count(), 2);
        moved = std::move(moved); // onto itself: keeps it
        EXPECT_EQ(moved(0), 7);
    }
    EXPECT_EQ(life.use_count(), 1);
}

TEST(InlineFunction, HoldsSmallAndLargeCallablesWithValueSemantics) {
    // A few handles fit in place; a large capture goes to the heap and behaves the same.
    CheckLifetimes([](std::shared_ptr<int> life) { return Function([life](int x) { return *life + x; }); });
    CheckLifetimes([](std::shared_ptr<int> life) {
        std::array<char, 200> padding{};
        return Function([life, padding](int x) { return *life + x + padding[0]; });
    });
}

} // namespace
