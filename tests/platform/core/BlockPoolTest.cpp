#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "platform/core/BlockPool.h"

namespace {

using platform::BlockPool;

TEST(BlockPool, ABlockGivenBackServesTheNextRequestOfItsSizeClassOnly) {
    struct Case {
        std::size_t given, asked; // bytes
        bool reused;
    };
    const Case cases[] = {
        {40, 40, true},
        {40, 48, true},     // both in the 48-byte class
        {40, 49, false},    // the next class
        {1500, 2048, true}, // past 1 KiB classes are powers of two
        {1500, 2049, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.given) + " then " + std::to_string(test.asked));
        void* block = BlockPool::Take(test.given);
        std::memset(block, 0xab, test.given);
        BlockPool::Give(block, test.given);
        void* next = BlockPool::Take(test.asked);
        std::memset(next, 0xcd, test.asked); // the whole request is usable
        EXPECT_EQ(next == block, test.reused);
        BlockPool::Give(next, test.asked);
    }
}

TEST(BlockPool, BlocksInUseAreDistinct) {
    std::set<void*> live;
    for (int i = 0; i < 64; ++i) live.insert(BlockPool::Take(64));
    EXPECT_EQ(live.size(), 64u);
    for (void* block : live) BlockPool::Give(block, 64);
    // Beyond the largest class the heap serves the request directly.
    void* huge = BlockPool::Take(3 * 1024 * 1024);
    std::memset(huge, 0, 3 * 1024 * 1024);
    BlockPool::Give(huge, 3 * 1024 * 1024);
}

} // namespace
