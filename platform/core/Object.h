#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "platform/core/BlockPool.h"
#include "platform/core/PoolAllocator.h"

namespace platform {

// Shared by an object and every Ref to it. The object nulls `target` when it is
// destroyed, which is how a Ref learns that its target is gone without owning it.
struct LifeToken {
    class Object* target = nullptr;
    // Where Instantiate's RemapTable last listed this object (see RemapTable); it fits
    // beside the pointer, in the block the token takes anyway.
    std::uint32_t copyIndex = 0;
};

// Base of everything a Ref can point at: game objects, components, materials.
// Objects made with new, and every life token, live in the BlockPool.
class Object {
public:
    Object() : _token(NewToken()) {}
    // A copy is a new object with its own identity; only the name is copied.
    Object(const Object& other) : name(other.name), _token(NewToken()) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        _token->target = nullptr;
        s_deaths.fetch_add(1, std::memory_order_relaxed);
    }

    std::string name;

    const std::shared_ptr<LifeToken>& Token() const { return _token; }
    bool IsAlive() const { return _token->target != nullptr; }
    // Asks the processor for what IsAlive reads, for walks over many objects.
    void PrefetchLife() const { __builtin_prefetch(_token.get()); }
    // Called by the scene when the object is really removed; every Ref turns false.
    void MarkDead() {
        _token->target = nullptr;
        s_deaths.fetch_add(1, std::memory_order_relaxed);
    }
    // Grows whenever any object dies or is marked dead. A list of many objects that
    // read the same value when it last looked at their tokens knows, without reading
    // them again, that all it found alive still are.
    static std::uint64_t Deaths() { return s_deaths.load(std::memory_order_relaxed); }

    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Give(block, size); }
    // A type aligned beyond the pool's 16 bytes goes to the heap.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

private:
    std::shared_ptr<LifeToken> NewToken() {
        return std::allocate_shared<LifeToken>(PoolAllocator<LifeToken>{}, LifeToken{this, 0});
    }

    std::shared_ptr<LifeToken> _token;
    inline static std::atomic<std::uint64_t> s_deaths{0};
};

} // namespace platform
