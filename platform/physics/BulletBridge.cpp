#include "platform/physics/BulletBridge.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/core/BlockPool.h"

namespace platform::bullet {
namespace {

constexpr btScalar kMinSize = 1e-4f;   // m: the smallest half size or radius handed to Bullet
constexpr btScalar kBoxMargin = 0.04f; // Bullet's default; smaller for thin boxes

// Bullet gives back a block without its size: the block asked of the pool starts with
// a header that holds it, just before what Bullet gets.
struct PoolHeader {
    void* block;
    std::size_t bytes;
};
constexpr std::size_t kHeader = 16;
static_assert(sizeof(PoolHeader) <= kHeader);

void* TakeForBullet(std::size_t size, int alignment) {
    const std::size_t align = alignment > static_cast<int>(kHeader) ? static_cast<std::size_t>(alignment) : kHeader;
    const std::size_t bytes = size + kHeader + (align - kHeader);
    char* block = static_cast<char*>(BlockPool::Take(bytes));
    const auto at = reinterpret_cast<std::uintptr_t>(block) + kHeader;
    char* data = block + ((at + align - 1) / align * align - reinterpret_cast<std::uintptr_t>(block));
    ::new (data - kHeader) PoolHeader{block, bytes};
    std::memset(data, 0, size); // as Bullet's own allocator hands it out
    return data;
}

void GiveFromBullet(void* data) {
    if (!data) return;
    const PoolHeader header = *reinterpret_cast<PoolHeader*>(static_cast<char*>(data) - kHeader);
    BlockPool::Give(header.block, header.bytes);
}

} // namespace

void UseBlockPool() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(TakeForBullet, GiveFromBullet);
        return true;
    }();
    (void)installed;
}

btVector3 LocalHalfExtents(const ColliderShape& s) {
    switch (s.kind) {
    case ColliderShape::Kind::Box: return ToBt(s.halfExtents);
    case ColliderShape::Kind::Sphere: return {s.radius, s.radius, s.radius};
    case ColliderShape::Kind::Capsule: {
        btVector3 h(s.radius, s.radius, s.radius);
        h[s.direction] = std::max(s.height * 0.5f, s.radius);
        return h;
    }
    }
    return {0, 0, 0};
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        btVector3 half = ToBt(s.halfExtents).absolute();
        half.setMax(btVector3(kMinSize, kMinSize, kMinSize));
        auto box = std::make_unique<btBoxShape>(half);
        // The margin lies inside the box; it must not exceed the thinnest half size.
        box->setMargin(std::min(kBoxMargin, half[half.minAxis()] * 0.5f));
        return box;
    }
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, kMinSize));
    case ColliderShape::Kind::Capsule: {
        const btScalar r = std::max(s.radius, kMinSize);
        const btScalar straight = std::max(s.height - 2.0f * r, 0.0f); // Bullet's height leaves the caps out
        if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
        if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
        return std::make_unique<btCapsuleShape>(r, straight);
    }
    }
    return nullptr;
}

} // namespace platform::bullet
