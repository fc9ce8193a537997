#include "platform/backend/sdl/HeapWarmUp.h"

#include <algorithm>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace platform::sdl {

HeapWarmUp::HeapWarmUp(std::size_t bytes) {
#if defined(__GLIBC__)
    // Blocks below the mapping threshold come from the heap itself: freed, they stay
    // there for the next allocations instead of going back to the system.
    constexpr int kLargest = 32 << 20; // glibc's greatest mapping threshold
    constexpr int kKept = 4 * kLargest; // free memory at the heap's end beyond this goes back
    if (mallopt(M_MMAP_THRESHOLD, kLargest) != 1 || mallopt(M_TRIM_THRESHOLD, kKept) != 1) return;
    _blockBytes = 8 << 20;
    for (std::size_t taken = 0; taken < std::min(bytes, std::size_t{kKept} / 2); taken += _blockBytes)
        if (char* block = static_cast<char*>(std::malloc(_blockBytes))) _blocks.push_back(block);
    if (_blocks.empty()) return;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    _thread = std::thread([this, page] {
        for (char* block : _blocks)
            for (std::size_t at = 0; at < _blockBytes && !_stop.load(std::memory_order_relaxed); at += page)
                static_cast<volatile char*>(block)[at] = 0;
        // Given back at once, from here: the window's own opening allocates too. The
        // last taken first, so that the blocks merge into one free stretch.
        for (auto it = _blocks.rbegin(); it != _blocks.rend(); ++it) std::free(*it);
        _done = true;
    });
#else
    (void)bytes;
#endif
}

HeapWarmUp::~HeapWarmUp() { Finish(); }

void HeapWarmUp::Finish() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
}

} // namespace platform::sdl
