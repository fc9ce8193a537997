#pragma once

#include <cstddef>

namespace platform {

// Recycled blocks for things made and dropped again and again: game objects,
// components, materials and the life tokens of their Refs (a room of a thousand
// pieces makes and frees tens of thousands of them at a level change), tweens,
// routine frames, the member lists of a colour tween. A block given back waits on a
// free list of its size class for the next request of that class, so the heap is
// asked only while more is in use than ever before.
//
// Classes step by 16 bytes up to 1 KiB and by powers of two up to 1 MiB; larger
// requests go straight to the heap. The small classes are carved from 64 KiB slabs,
// so that what is made together lies together, and each thread keeps its own free
// lists of them, so that taking and giving take no lock (a block given back on
// another thread joins that thread's lists). The large classes share lists under a
// lock. Blocks are never returned to the heap: the pool holds the most that was ever
// in use at once. In an AddressSanitizer build a block given back is poisoned until
// it is taken again, so a use after it was freed is still reported. Thread-safe.
class BlockPool {
public:
    static void* Take(std::size_t bytes);
    static void Give(void* block, std::size_t bytes) noexcept; // `bytes` as asked of Take

    // While a Run is open on a thread, that thread's small blocks are laid one after
    // another, whatever their class, in slabs kept for runs: a tree of objects made
    // together (an instantiated level) lies in one stretch of memory in the order it
    // was made, so the walks over it stream instead of waiting on every piece, as they
    // do over blocks recycled from free lists. A run slab serves again once every
    // block in it has been given back and each giving thread has settled its count
    // (when it gives to another slab, starts a run slab, or ends); a block that lives
    // on keeps its slab (64 KiB).
    // Runs nest. When the memory kept for runs is used up, blocks come from the lists.
    class Run {
    public:
        Run();
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
    };
};

} // namespace platform
