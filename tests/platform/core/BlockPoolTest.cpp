#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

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

// Blocks of every kind of size (within one class, at a class's edges, the largest
// small class, past it) stay aligned and never overlap: through several slabs, after
// frees, and when given-back blocks are taken again.
TEST(BlockPool, BlocksStayAlignedAndApartThroughManySlabsFreesAndReuse) {
    struct Block {
        unsigned char* p;
        unsigned char mark;
    };
    const std::size_t sizes[] = {1, 8, 15, 16, 17, 24, 100, 408, 1023, 1024, 1025, 4096};
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        std::vector<Block> live;
        unsigned char mark = 1;
        const auto take = [&](int count) {
            for (int i = 0; i < count; ++i) {
                Block b{static_cast<unsigned char*>(BlockPool::Take(size)), mark};
                mark = static_cast<unsigned char>(mark % 250 + 1);
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % 16, 0u);
                std::memset(b.p, b.mark, size);
                live.push_back(b);
            }
        };
        take(600); // more than one 64 KiB slab for the small classes
        std::vector<Block> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if (i % 2) BlockPool::Give(live[i].p, size);
            else kept.push_back(live[i]);
        }
        live = kept;
        take(400); // the given-back ones, then fresh ones
        std::size_t overwritten = 0;
        for (const Block& b : live)
            for (std::size_t i = 0; i < size; ++i) overwritten += b.p[i] != b.mark;
        EXPECT_EQ(overwritten, 0u);
        for (const Block& b : live) BlockPool::Give(b.p, size);
    }
}

struct Probe : platform::Object {
    std::uint64_t payload[5] = {1, 2, 3, 4, 5};
};

// Objects made with new live in the pool and their life tokens outlive them there: a
// Ref to a deleted object reads as gone, also once its block holds a new object.
TEST(BlockPool, ARefOutlivesItsObjectsBlock) {
    auto* first = new Probe;
    const platform::Ref<Probe> ref(first);
    void* block = first;
    delete first;
    EXPECT_FALSE(ref);
    auto* second = new Probe; // the same size: the block just given back comes first
    EXPECT_EQ(static_cast<void*>(second), block);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(platform::Ref<Probe>(second));
    delete second;
}

// Inside a run, blocks of any size follow one another as they are asked for, and the
// run's slabs serve the next run once everything in them is back, given on this
// thread or another, while a block still in use keeps its place and its contents.
TEST(BlockPool, ARunLaysBlocksOneAfterAnotherAndItsSlabsServeAgainWhenEmpty) {
    constexpr std::uintptr_t kSlab = 64 * 1024;
    const std::size_t sizes[] = {16, 40, 100, 24, 1024, 48, 8};
    struct Block {
        unsigned char* p;
        std::size_t size;
    };
    const auto takeRun = [&](int count) {
        BlockPool::Run run;
        std::vector<Block> blocks;
        for (int i = 0; i < count; ++i) {
            const std::size_t size = sizes[static_cast<std::size_t>(i) % std::size(sizes)];
            auto* p = static_cast<unsigned char*>(BlockPool::Take(size));
            std::memset(p, static_cast<int>(i % 251), size);
            blocks.push_back({p, size});
        }
        return blocks;
    };
    const auto slabOf = [&](const unsigned char* p) { return reinterpret_cast<std::uintptr_t>(p) / kSlab; };

    std::vector<Block> first = takeRun(2000); // several slabs
    std::size_t apart = 0, bytes = 0;
    for (std::size_t i = 1; i < first.size(); ++i) {
        const std::size_t rounded = (first[i - 1].size + 15) / 16 * 16;
        apart += first[i].p != first[i - 1].p + rounded;
        bytes += rounded;
    }
    EXPECT_LE(apart, bytes / (kSlab - 1024) + 1); // only where a slab is full
    std::set<std::uintptr_t> slabs;
    for (const Block& b : first) slabs.insert(slabOf(b.p));

    // One block stays; the rest go back, half of them from another thread.
    const Block kept = first[1000];
    std::vector<Block> here, there;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (i != 1000) (i % 2 ? here : there).push_back(first[i]);
    for (const Block& b : here) BlockPool::Give(b.p, b.size);
    std::thread([&] {
        for (const Block& b : there) BlockPool::Give(b.p, b.size);
    }).join();

    std::vector<Block> second = takeRun(600); // fits in the slabs emptied
    std::size_t outside = 0, onKept = 0;
    for (const Block& b : second) {
        outside += !slabs.count(slabOf(b.p));
        onKept += slabOf(b.p) == slabOf(kept.p);
    }
    EXPECT_EQ(outside, 0u); // the same memory again, none more
    EXPECT_EQ(onKept, 0u);  // the slab of the block in use stays out of runs
    std::size_t changed = 0;
    for (std::size_t i = 0; i < kept.size; ++i) changed += kept.p[i] != 1000 % 251;
    EXPECT_EQ(changed, 0u);

    for (const Block& b : second) BlockPool::Give(b.p, b.size);
    BlockPool::Give(kept.p, kept.size);
    // Outside a run a block comes from its class's list again.
    void* listed = BlockPool::Take(40);
    BlockPool::Give(listed, 40);
    EXPECT_EQ(BlockPool::Take(40), listed);
    BlockPool::Give(listed, 40);
}

// Blocks given back while their slab is still being filled are counted with the ones
// handed out later: the slab is neither reused while a block in it lives nor kept once
// every block in it is back.
TEST(BlockPool, ARunSlabEmptiedWhileFilledServesAgainOnceLeft) {
    constexpr std::uintptr_t kSlab = 64 * 1024;
    const auto slabOf = [&](const void* p) { return reinterpret_cast<std::uintptr_t>(p) / kSlab; };
    struct Kept {
        unsigned char* p;
        int value;
    };
    std::vector<Kept> kept;
    std::set<std::uintptr_t> slabs, keptSlabs;
    {
        BlockPool::Run run;
        for (int i = 0; i < 40000; ++i) { // about thirty slabs' worth
            auto* p = static_cast<unsigned char*>(BlockPool::Take(48));
            std::memset(p, i % 251, 48);
            for (const Kept& k : kept) ASSERT_FALSE(p < k.p + 48 && k.p < p + 48);
            slabs.insert(slabOf(p));
            if (i % 10000 == 5000) {
                kept.push_back({p, i % 251});
                keptSlabs.insert(slabOf(p));
            } else {
                BlockPool::Give(p, 48);
            }
        }
    }
    // Each slab left empty served again; only those holding a kept block stayed out.
    EXPECT_LE(slabs.size(), keptSlabs.size() + 2);
    for (const Kept& k : kept) {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < 48; ++i) changed += k.p[i] != k.value;
        EXPECT_EQ(changed, 0u);
        BlockPool::Give(k.p, 48);
    }
}

} // namespace

