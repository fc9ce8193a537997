#pragma once

#include <cstddef>

namespace platform {

// Recycled blocks for things made and dropped during play (tweens, routine frames,
// the member lists of a colour tween): a block given back waits on a free list of
// its size class for the next request of that class, so steady play, which makes the
// same things again and again, stops asking the heap once each class has been used.
// Classes step by 16 bytes up to 1 KiB and by powers of two up to 1 MiB; larger
// requests go straight to the heap. Blocks are never returned to the heap: the pool
// holds the most that was ever in use at once. Thread-safe.
class BlockPool {
public:
    static void* Take(std::size_t bytes);
    static void Give(void* block, std::size_t bytes) noexcept; // `bytes` as asked of Take
};

} // namespace platform
