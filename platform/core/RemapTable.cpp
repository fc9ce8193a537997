#include "platform/core/RemapTable.h"

#include <bit>

namespace platform {

std::size_t RemapTable::IndexOf(const Object* key) const {
    // Objects are at least 8 bytes apart, so the low bits say little: a multiplicative
    // hash spreads the rest over the table.
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) >> 3) * 0x9E3779B97F4A7C15ull >> 16) & mask;
    while (Used(_slots[i]) && _slots[i].key != key) i = (i + 1) & mask;
    return i;
}

void RemapTable::Reserve(std::size_t count) {
    const std::size_t wanted = std::bit_ceil(count * 2 < 16 ? std::size_t{16} : count * 2);
    if (wanted > _slots.size()) Grow(wanted);
}

void RemapTable::Clear() {
    if (_size == 0) return;
    _size = 0;
    if (++_round != 0) return;
    // The round counter wrapped: old entries could read as current again.
    for (Slot& slot : _slots) slot.round = 0;
    _round = 1;
}

void RemapTable::Set(const Object* original, Object* copy) {
    if (!original) return;
    if ((_size + 1) * 2 > _slots.size()) Grow(_slots.empty() ? 16 : _slots.size() * 2);
    Slot& slot = _slots[IndexOf(original)];
    if (!Used(slot)) {
        slot.key = original;
        slot.round = _round;
        ++_size;
    }
    slot.value = copy;
}

Object* RemapTable::Find(const Object* original) const {
    if (!original || _size == 0) return nullptr;
    const Slot& slot = _slots[IndexOf(original)];
    return Used(slot) ? slot.value : nullptr;
}

void RemapTable::Grow(std::size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(_slots);
    for (const Slot& slot : old)
        if (Used(slot)) _slots[IndexOf(slot.key)] = slot;
}

} // namespace platform
