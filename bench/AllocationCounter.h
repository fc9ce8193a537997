#pragma once

#include <cstdint>

namespace bench {

// Counts every operator new of the benchmark program (the global operators are
// replaced in AllocationCounter.cpp). With TIDYROOM_ALLOC_TRACE=N in the environment,
// the first N allocations made while counting print a backtrace to stderr, which is
// how a stray allocation in a frame is found.
class AllocationCounter {
public:
    AllocationCounter();  // starts counting
    ~AllocationCounter(); // stops
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::uint64_t Count() const; // allocations since this counter started
    static std::uint64_t Total(); // allocations since the program started

private:
    std::uint64_t _start;
};

} // namespace bench
