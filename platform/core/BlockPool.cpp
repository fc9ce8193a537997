#include "platform/core/BlockPool.h"

#include <array>
#include <atomic>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_POOL_ASAN 1
#endif
#endif

#ifdef PLATFORM_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define PLATFORM_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PLATFORM_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PLATFORM_POOL_POISON(p, n) ((void)(p), (void)(n))
#define PLATFORM_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform {
namespace {

constexpr std::size_t kStep = 16;                 // every block is aligned to this, as the heap's are
constexpr std::size_t kSmallLimit = 1024;         // classes of 16, 32, ... 1024 bytes
constexpr std::size_t kLargeLimit = 1024 * 1024;  // then 2 KiB, 4 KiB, ... 1 MiB
constexpr std::size_t kSmallClasses = kSmallLimit / kStep;
constexpr std::size_t kClasses = kSmallClasses + 10;
constexpr std::size_t kNone = kClasses;
constexpr std::size_t kSlabBytes = 64 * 1024;
static_assert(kStep >= alignof(std::max_align_t));

struct FreeBlock {
    FreeBlock* next;
};

// --- small classes: per thread, carved from slabs ------------------------------------
// The first step of every slab links it to the one made before it: every slab stays
// reachable, so a leak checker does not take the blocks of a thread that has ended
// for lost. Nothing walks the chain.
struct Slab {
    Slab* previous;
};
std::atomic<Slab*> g_slabs{nullptr};

struct SmallClass {
    FreeBlock* free = nullptr; // blocks given back, newest first
    char* fresh = nullptr;     // the newest slab's blocks never handed out
    char* freshEnd = nullptr;
};
// Plain data, so no destructor runs for it: blocks given back while the program ends
// still find their lists.
thread_local std::array<SmallClass, kSmallClasses> t_small;

void* FromNewSlab(SmallClass& sc, std::size_t block) {
    auto* raw = static_cast<char*>(::operator new(kSlabBytes));
    auto* slab = reinterpret_cast<Slab*>(raw);
    slab->previous = g_slabs.load(std::memory_order_relaxed);
    while (!g_slabs.compare_exchange_weak(slab->previous, slab, std::memory_order_release, std::memory_order_relaxed)) {}
    char* first = raw + kStep;
    sc.fresh = first + block;
    sc.freshEnd = raw + kSlabBytes - (kSlabBytes - kStep) % block;
    PLATFORM_POOL_POISON(sc.fresh, static_cast<std::size_t>(sc.freshEnd - sc.fresh));
    return first;
}

void* TakeSmall(std::size_t index) {
    const std::size_t block = (index + 1) * kStep;
    SmallClass& sc = t_small[index];
    if (FreeBlock* b = sc.free) {
        PLATFORM_POOL_UNPOISON(b, block);
        sc.free = b->next;
        return b;
    }
    if (static_cast<std::size_t>(sc.freshEnd - sc.fresh) >= block) {
        char* p = sc.fresh;
        sc.fresh += block;
        PLATFORM_POOL_UNPOISON(p, block);
        return p;
    }
    return FromNewSlab(sc, block);
}

void GiveSmall(void* block, std::size_t index) {
    SmallClass& sc = t_small[index];
    auto* b = ::new (block) FreeBlock{sc.free};
    sc.free = b;
    PLATFORM_POOL_POISON(b, (index + 1) * kStep);
}

// --- large classes: shared lists under a lock ------------------------------------------
struct Lists {
    std::mutex lock;
    std::array<FreeBlock*, kClasses - kSmallClasses> heads{};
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
    if (index < kSmallClasses) return TakeSmall(index);
    if (index == kNone) return ::operator new(bytes);
    Lists& lists = TheLists();
    {
        std::lock_guard<std::mutex> hold(lists.lock);
        if (FreeBlock* block = lists.heads[index - kSmallClasses]) {
            lists.heads[index - kSmallClasses] = block->next;
            return block;
        }
    }
    return ::operator new(SizeOf(index));
}

void BlockPool::Give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t index = ClassOf(bytes);
    if (index < kSmallClasses) {
        GiveSmall(block, index);
        return;
    }
    if (index == kNone) {
        ::operator delete(block);
        return;
    }
    Lists& lists = TheLists();
    std::lock_guard<std::mutex> hold(lists.lock);
    auto* free = ::new (block) FreeBlock{lists.heads[index - kSmallClasses]};
    lists.heads[index - kSmallClasses] = free;
}

} // namespace platform
