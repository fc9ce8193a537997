/*
 * Finds an object's copy without searching: Set stores the pair's list position in the original's
 * life token, and EntryOf reads it back.
 */
#include "platform/core/RemapTable.h"

#include "platform/core/Object.h"

namespace platform {

RemapTable::Entry* RemapTable::EntryOf(const Object* original) const {
    const std::uint32_t at = original->Token()->copyIndex;
    // A never-mapped object has index 0 and so names the first entry; the pointer comparison
    // rejects it.
    if (at >= _entries.size() || _entries[at].original != original) return nullptr;
    return &_entries[at];
}

void RemapTable::Set(const Object* original, Object* copy) {
    if (!original) return;
    if (Entry* entry = EntryOf(original)) {
        entry->copy = copy;
        return;
    }
    original->Token()->copyIndex = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back({original, copy});
}

Object* RemapTable::Find(const Object* original) const {
    if (!original) return nullptr;
    const Entry* entry = EntryOf(original);
    return entry ? entry->copy : nullptr;
}

} // namespace platform
