#pragma once

#include <cstddef>
#include <new>
#include <vector>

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

// A list kept in pool blocks: the small lists every object of a room owns (its
// components, children, materials) are made and dropped with it, a thousand at a
// level change, and inside a BlockPool::Run they lie beside their owners.
template <typename T> using PoolVector = std::vector<T, PoolAllocator<T>>;

} // namespace platform
