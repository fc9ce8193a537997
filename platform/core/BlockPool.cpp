#include "platform/core/BlockPool.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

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

// --- runs: small blocks one after another, in slabs counted whole ---------------------
// Run slabs lie in chunks made once and never freed, so that telling a run block from
// a listed one is a comparison with a few chunk bounds, not a read of the block's
// memory. Each slab counts the blocks in it still in use, plus one while a thread is
// filling it; at zero it goes back to the shared list of empty slabs.
constexpr std::size_t kRunChunkBytes = 8 * 1024 * 1024;
constexpr std::size_t kSlabsPerChunk = kRunChunkBytes / kSlabBytes;
constexpr std::size_t kMaxRunChunks = 32; // 256 MiB at most; then runs use the lists

struct RunChunk {
    char* base = nullptr; // kSlabBytes-aligned
    std::array<std::atomic<std::uint32_t>, kSlabsPerChunk> inUse{};
};
// Written under g_runLock before g_runChunkCount counts them; read without the lock.
std::array<RunChunk*, kMaxRunChunks> g_runChunks{};
std::atomic<std::size_t> g_runChunkCount{0};

struct RunSlabs {
    std::mutex lock;
    std::size_t carved = kSlabsPerChunk; // slabs handed out of the newest chunk
    std::vector<std::atomic<std::uint32_t>*> empty; // counters of whole empty slabs
};
RunSlabs& TheRunSlabs() {
    static RunSlabs* slabs = new RunSlabs; // never destroyed, as TheLists
    return *slabs;
}

// The filling thread's own hold on its slab, far above the blocks a slab can hold: the
// blocks it hands out are counted into the slab only when it moves on, not each with an
// atomic step (a locked add waits for every store before it, and Instantiate's copies
// are stores to memory not yet in the cache). Blocks given back meanwhile cannot bring
// the count to zero.
constexpr std::uint32_t kFillerHold = 1u << 30;
static_assert(kSlabBytes / kStep < kFillerHold);

struct RunState {
    int depth = 0;
    char* fresh = nullptr; // the slab being filled, from here
    char* end = nullptr;
    std::atomic<std::uint32_t>* inUse = nullptr; // its counter; null for none
    std::uint32_t taken = 0; // blocks handed out of it, not yet in its counter
};
thread_local RunState t_run;

char* SlabOf(const RunChunk& chunk, const std::atomic<std::uint32_t>* counter) {
    return chunk.base + static_cast<std::size_t>(counter - chunk.inUse.data()) * kSlabBytes;
}

// The chunk holding `block`, or null for a block of the lists.
RunChunk* RunChunkOf(const void* block, std::size_t& slab) {
    const auto* p = static_cast<const char*>(block);
    const std::size_t count = g_runChunkCount.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < count; ++i) {
        RunChunk* chunk = g_runChunks[i];
        if (p >= chunk->base && p < chunk->base + kRunChunkBytes) {
            slab = static_cast<std::size_t>(p - chunk->base) / kSlabBytes;
            return chunk;
        }
    }
    return nullptr;
}

void ReleaseSlab(std::atomic<std::uint32_t>& inUse, std::uint32_t blocks) {
    if (inUse.fetch_sub(blocks, std::memory_order_acq_rel) != blocks) return;
    RunSlabs& slabs = TheRunSlabs();
    std::lock_guard<std::mutex> hold(slabs.lock);
    slabs.empty.push_back(&inUse);
}

// Blocks given back on this thread to one run slab, not yet taken off its count: a
// removal gives back its tree's blocks in the order they were made, slab after slab,
// and a locked step for each block would wait for every store before it (the
// destructors' writes to memory not in the cache). The count stays above the blocks
// really in use meanwhile, so a slab is never reused early, only a little late: the
// thread settles it when it gives to another slab, starts a run slab, or ends.
struct PendingRelease {
    std::atomic<std::uint32_t>* inUse = nullptr;
    std::uint32_t blocks = 0;
    bool ended = false; // the thread's end has settled; from then on each block at once
};
thread_local PendingRelease t_pending; // plain data, usable until the thread is gone

void FlushPending() {
    PendingRelease& pending = t_pending;
    if (!pending.inUse) return;
    std::atomic<std::uint32_t>& inUse = *pending.inUse;
    const std::uint32_t blocks = pending.blocks;
    pending.inUse = nullptr;
    pending.blocks = 0;
    ReleaseSlab(inUse, blocks);
}

// Settles the thread's pending blocks at its end. Written to with the thread's first
// pending block: that first use is what has the thread run the destructor at all.
struct PendingFlush {
    bool armed = false;
    ~PendingFlush() {
        FlushPending();
        t_pending.ended = true;
    }
};
thread_local PendingFlush t_pendingFlush;

// Starts filling an empty slab; false when the memory kept for runs is used up.
bool NextRunSlab() {
    FlushPending(); // this thread's emptied slabs may serve the new one
    RunState& run = t_run;
    if (run.inUse) {
        // From the filler's hold to the plain one of one, with the blocks handed out.
        run.inUse->fetch_sub(kFillerHold - 1 - run.taken, std::memory_order_acq_rel);
        ReleaseSlab(*run.inUse, 1);
        run.inUse = nullptr;
        run.fresh = run.end = nullptr;
    }
    RunSlabs& slabs = TheRunSlabs();
    std::lock_guard<std::mutex> hold(slabs.lock);
    std::atomic<std::uint32_t>* counter = nullptr;
    char* start = nullptr;
    if (!slabs.empty.empty()) {
        counter = slabs.empty.back();
        slabs.empty.pop_back();
        const std::size_t count = g_runChunkCount.load(std::memory_order_relaxed);
        for (std::size_t i = 0; i < count && !start; ++i) {
            const RunChunk& chunk = *g_runChunks[i];
            if (counter >= chunk.inUse.data() && counter < chunk.inUse.data() + kSlabsPerChunk)
                start = SlabOf(chunk, counter);
        }
    } else {
        std::size_t count = g_runChunkCount.load(std::memory_order_relaxed);
        if (slabs.carved == kSlabsPerChunk) {
            if (count == kMaxRunChunks) return false;
            auto* chunk = new RunChunk;
            auto* raw = static_cast<char*>(::operator new(kRunChunkBytes + kSlabBytes));
            const auto address = reinterpret_cast<std::uintptr_t>(raw);
            chunk->base = raw + ((kSlabBytes - address % kSlabBytes) % kSlabBytes);
            PLATFORM_POOL_POISON(chunk->base, kRunChunkBytes);
            g_runChunks[count] = chunk;
            g_runChunkCount.store(++count, std::memory_order_release);
            slabs.carved = 0;
        }
        const RunChunk& chunk = *g_runChunks[count - 1];
        counter = const_cast<std::atomic<std::uint32_t>*>(&chunk.inUse[slabs.carved]);
        start = SlabOf(chunk, counter);
        ++slabs.carved;
    }
    counter->store(kFillerHold, std::memory_order_relaxed);
    run.inUse = counter;
    run.taken = 0;
    run.fresh = start;
    run.end = start + kSlabBytes;
    return true;
}

void* TakeRun(std::size_t block) {
    RunState& run = t_run;
    if (static_cast<std::size_t>(run.end - run.fresh) < block && !NextRunSlab()) return nullptr;
    char* p = run.fresh;
    run.fresh += block;
    ++run.taken;
    PLATFORM_POOL_UNPOISON(p, block);
    return p;
}

bool GiveToRun(void* block, std::size_t size) {
    std::size_t slab = 0;
    RunChunk* chunk = RunChunkOf(block, slab);
    if (!chunk) return false;
    PLATFORM_POOL_POISON(block, size);
    std::atomic<std::uint32_t>& inUse = chunk->inUse[slab];
    PendingRelease& pending = t_pending;
    if (pending.inUse == &inUse) {
        ++pending.blocks;
        return true;
    }
    if (pending.ended) {
        ReleaseSlab(inUse, 1);
        return true;
    }
    FlushPending();
    t_pendingFlush.armed = true;
    pending.inUse = &inUse;
    pending.blocks = 1;
    return true;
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
    if (index < kSmallClasses) {
        if (t_run.depth > 0)
            if (void* block = TakeRun(SizeOf(index))) return block;
        return TakeSmall(index);
    }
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
        if (!GiveToRun(block, SizeOf(index))) GiveSmall(block, index);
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

BlockPool::Run::Run() { ++t_run.depth; }

BlockPool::Run::~Run() { --t_run.depth; }

} // namespace platform
