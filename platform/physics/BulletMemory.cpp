#include "platform/physics/BulletMemory.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/core/BlockPool.h"

namespace platform::bullet {
namespace {

// In front of each block handed to Bullet, which frees by address alone: what the
// pool was asked for, and how far the block starts before the address.
struct Header {
    std::size_t bytes;
    std::size_t offset;
};
constexpr std::size_t kHeader = 16; // the pool's alignment, which Bullet's own requests ask for
static_assert(sizeof(Header) <= kHeader);

void* Take(std::size_t size, int alignment) {
    const std::size_t align = alignment > static_cast<int>(kHeader) ? static_cast<std::size_t>(alignment) : kHeader;
    // Pool blocks are 16-aligned: a larger alignment takes the slack to reach it.
    const std::size_t bytes = size + kHeader + (align - kHeader);
    char* block = static_cast<char*>(BlockPool::Take(bytes));
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(block) + kHeader;
    char* p = block + ((first + align - 1) / align * align - reinterpret_cast<std::uintptr_t>(block));
    ::new (p - kHeader) Header{bytes, static_cast<std::size_t>(p - block)};
    return p;
}

void Give(void* memory) {
    if (!memory) return;
    char* p = static_cast<char*>(memory);
    const Header header = *reinterpret_cast<const Header*>(p - kHeader);
    BlockPool::Give(p - header.offset, header.bytes);
}

} // namespace

void UseBlockPool() {
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustomAligned(Take, Give); });
}

} // namespace platform::bullet
