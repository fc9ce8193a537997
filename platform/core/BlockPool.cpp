#include "platform/core/BlockPool.h"

#include <array>
#include <mutex>
#include <new>

namespace platform {
namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kSmallLimit = 1024;         // classes of 16, 32, ... 1024 bytes
constexpr std::size_t kLargeLimit = 1024 * 1024;  // then 2 KiB, 4 KiB, ... 1 MiB
constexpr std::size_t kSmallClasses = kSmallLimit / kStep;
constexpr std::size_t kClasses = kSmallClasses + 10;
constexpr std::size_t kNone = kClasses;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;
    std::array<FreeBlock*, kClasses> heads{};
};

// Made once and never destroyed: a handle dropped during static destruction (a test's
// global, say) still finds its list. The blocks stay reachable through it.
Lists& TheLists() {
    static Lists* lists = new Lists;
    return *lists;
}

std::size_t ClassOf(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes <= kSmallLimit) return (bytes + kStep - 1) / kStep - 1;
    if (bytes > kLargeLimit) return kNone;
    std::size_t index = kSmallClasses, size = 2 * kSmallLimit;
    while (size < bytes) {
        size *= 2;
        ++index;
    }
    return index;
}

std::size_t SizeOf(std::size_t index) {
    return index < kSmallClasses ? (index + 1) * kStep : (2 * kSmallLimit) << (index - kSmallClasses);
}

} // namespace

void* BlockPool::Take(std::size_t bytes) {
    const std::size_t index = ClassOf(bytes);
    if (index == kNone) return ::operator new(bytes);
    Lists& lists = TheLists();
    {
        std::lock_guard<std::mutex> hold(lists.lock);
        if (FreeBlock* block = lists.heads[index]) {
            lists.heads[index] = block->next;
            return block;
        }
    }
    return ::operator new(SizeOf(index));
}

void BlockPool::Give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t index = ClassOf(bytes);
    if (index == kNone) {
        ::operator delete(block);
        return;
    }
    Lists& lists = TheLists();
    std::lock_guard<std::mutex> hold(lists.lock);
    auto* free = ::new (block) FreeBlock{lists.heads[index]};
    lists.heads[index] = free;
}

} // namespace platform
