// Heap memory made ready on a thread while a window opens.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/backend/sdl/HeapWarmUp.h"

namespace {

long MinorFaultsOfThisThread() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

} // namespace

TEST(SdlHeapWarmUp, FramebufferSizedBlocksTakenAfterwardsAreAlreadyInMemory) {
    platform::sdl::HeapWarmUp heap(std::size_t{24} << 20);
    if (!heap.active()) GTEST_SKIP() << "the heap cannot be tuned here (not glibc's, or a sanitizer's)";
    for (int i = 0; i < 2000 && !heap.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(heap.done());
    heap.Finish();

    // Above glibc's usual mapping threshold: without the warm-up each is mapped afresh
    // and every page faults when first written.
    constexpr std::size_t kBlock = std::size_t{4} << 20, kPage = 4096;
    std::vector<char*> blocks;
    const long before = MinorFaultsOfThisThread();
    for (int i = 0; i < 4; ++i) {
        char* block = static_cast<char*>(std::malloc(kBlock));
        ASSERT_NE(block, nullptr);
        for (std::size_t at = 0; at < kBlock; at += kPage) static_cast<volatile char*>(block)[at] = 1;
        blocks.push_back(block);
    }
    const long faults = MinorFaultsOfThisThread() - before;
    for (char* block : blocks) std::free(block);
    EXPECT_LT(faults, static_cast<long>(4 * kBlock / kPage / 10));
}

TEST(SdlHeapWarmUp, FinishingAtOnceStopsTheThreadAndLeavesTheHeapWhole) {
    platform::sdl::HeapWarmUp heap(std::size_t{64} << 20);
    heap.Finish();
    heap.Finish(); // twice is harmless
    EXPECT_EQ(heap.active(), heap.done()); // the thread gave every block back, touched or not
    std::vector<int> after(1 << 20, 7);     // and the heap still serves
    EXPECT_EQ(after.back(), 7);
}
