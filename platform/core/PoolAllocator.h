#pragma once

#include <cstddef>
#include <new>

#include "platform/core/BlockPool.h"

namespace platform {

// A standard allocator over BlockPool, for std::allocate_shared and containers that
// are made and dropped during play. All instances are interchangeable.
template <typename T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "BlockPool blocks have the heap's alignment");

    PoolAllocator() = default;
    template <typename U> PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Give(p, n * sizeof(T)); }

    template <typename U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

} // namespace platform
