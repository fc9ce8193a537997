#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Object;

// Maps the objects of a template to their copies during Instantiate. An open-addressed
// table in one array: a room of a thousand pieces maps some twenty thousand objects,
// which a node-per-entry map would allocate one by one. Clear keeps the array and costs
// nothing (entries of an older round read as empty), so a table kept by the scene costs
// no allocation once it has grown to the largest tree, and a small copy after a large
// one does not pay to wipe it.
class RemapTable {
public:
    // Room for `count` entries without growing.
    void Reserve(std::size_t count);
    void Clear();

    // Maps `original` to `copy`, replacing an earlier mapping of `original`.
    void Set(const Object* original, Object* copy);
    // The copy of `original`, or null when it is not part of the copied tree.
    Object* Find(const Object* original) const;
    std::size_t size() const { return _size; }

private:
    struct Slot {
        const Object* key = nullptr;
        Object* value = nullptr;
        std::uint32_t round = 0; // empty unless it equals _round
    };
    bool Used(const Slot& slot) const { return slot.round == _round; }
    std::size_t IndexOf(const Object* key) const; // its slot, or the empty slot where it would go
    void Grow(std::size_t capacity);

    std::vector<Slot> _slots; // a power of two long, at most half full
    std::size_t _size = 0;
    std::uint32_t _round = 1;
};

} // namespace platform
