/*
 * Replaces the program's global operator new and delete so that allocations can be counted and, on
 * request, traced. Each new form goes through Allocate, which raises a process-wide total whether
 * or not a counter exists; a counter is just the difference between two readings of it, so
 * allocations by other threads are included. Live counters only switch the tracing on, and the
 * trace budget is shared by them all.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace {

std::atomic<std::uint64_t> g_total{0};
// A number of live counters, not a flag, so nested or overlapping ones keep tracing on until the
// last is destroyed.
std::atomic<int> g_counting{0};
std::atomic<long> g_traceLeft{-1}; // -1: not read from the environment yet
// Set while this thread is tracing, so an allocation made by the tracing itself does not start
// another trace. Other threads have their own flag.
thread_local bool t_inTrace = false;

long TraceBudget() {
    long left = g_traceLeft.load(std::memory_order_relaxed);
    if (left >= 0) return left;
    const char* env = std::getenv("TIDYROOM_ALLOC_TRACE");
    left = env ? std::strtol(env, nullptr, 10) : 0;
    if (left > 0) {
        // backtrace() loads its unwinder on first use, which allocates: do it now.
        void* warm[2];
        t_inTrace = true;
        backtrace(warm, 2);
        t_inTrace = false;
    }
    g_traceLeft.store(left, std::memory_order_relaxed);
    return left;
}

void Trace(std::size_t size) {
    if (t_inTrace || g_traceLeft.load(std::memory_order_relaxed) <= 0) return;
    t_inTrace = true;
    // fetch_sub returns the value before the subtraction: with a budget of 2, callers get 2 and 1
    // and print, while a thread that raced past the check above gets 0 and stays silent.
    if (g_traceLeft.fetch_sub(1, std::memory_order_relaxed) > 0) {
        char line[64];
        const int n = std::snprintf(line, sizeof line, "--- allocation of %zu bytes\n", size);
        if (n > 0) (void)!write(2, line, static_cast<std::size_t>(n));
        void* frames[24];
        // backtrace_symbols_fd writes straight to the descriptor, without allocating.
        backtrace_symbols_fd(frames, backtrace(frames, 24), 2);
    }
    t_inTrace = false;
}

void* Allocate(std::size_t size, std::size_t align) {
    g_total.fetch_add(1, std::memory_order_relaxed);
    if (g_counting.load(std::memory_order_relaxed) > 0) Trace(size);
    // malloc(0) may return null, which would be taken for exhausted memory below, whereas operator
    // new must give a real pointer even for zero bytes.
    if (size == 0) size = 1;
    // The size is rounded up to a multiple of the alignment for aligned_alloc: 40 bytes at
    // alignment 32 become 64. The plain forms pass 0 and so take malloc.
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

} // namespace

namespace bench {

AllocationCounter::AllocationCounter() : _start(Total()) {
    // Must come before tracing is switched on: Trace never reads the environment itself and takes
    // the initial -1 as nothing left to print.
    TraceBudget();
    g_counting.fetch_add(1, std::memory_order_relaxed);
}
AllocationCounter::~AllocationCounter() { g_counting.fetch_sub(1, std::memory_order_relaxed); }
std::uint64_t AllocationCounter::Count() const { return Total() - _start; }
std::uint64_t AllocationCounter::Total() { return g_total.load(std::memory_order_relaxed); }

} // namespace bench

// The replaced global operators: every form, so nothing slips past the count.
void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t align) { return Allocate(size, static_cast<std::size_t>(align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return Allocate(size, static_cast<std::size_t>(align)); }
// The nothrow forms turn bad_alloc into null; a failed attempt is still counted, as Allocate
// counts first.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size, 0); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size, 0); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try { return Allocate(size, static_cast<std::size_t>(align)); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try { return Allocate(size, static_cast<std::size_t>(align)); } catch (...) { return nullptr; }
}
// Both malloc and aligned_alloc blocks go back through free, so the size and alignment arguments
// are not needed.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
