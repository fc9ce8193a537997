#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace platform::sdl {

// Readies heap memory for a window's first frames while the window opens. Those
// frames allocate tens of megabytes on the drawing thread (the GL driver's context
// and compiler, framebuffers, the shadow map), and on a software renderer the page
// faults of touching it all for the first time cost as much as the drawing does. The
// constructor takes `bytes` of the calling thread's heap, and a thread of its own
// touches every page and hands the memory back to that heap, where the window's
// opening and its first frames find it ready. Finish (or the destructor) stops the
// thread where it got to, if it is not done yet, and waits for it. Large blocks stay
// on the heap from then on (glibc would map each afresh and give it back on freeing),
// and freed memory is kept for reuse. Does nothing where the C library is not glibc.
class HeapWarmUp {
public:
    explicit HeapWarmUp(std::size_t bytes);
    ~HeapWarmUp();
    HeapWarmUp(const HeapWarmUp&) = delete;
    HeapWarmUp& operator=(const HeapWarmUp&) = delete;

    void Finish();
    bool active() const { return !_blocks.empty(); } // false where the heap cannot be tuned
    bool done() const { return _done.load(); }       // every page touched and given back

private:
    std::vector<char*> _blocks; // freed by the thread
    std::size_t _blockBytes = 0;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _done{false};
    std::thread _thread;
};

} // namespace platform::sdl
