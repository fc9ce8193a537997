#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Object;

// Maps the objects of a template to their copies during Instantiate. The mapping is
// kept in a list, and each original's life token remembers its place in it: a room of
// a thousand pieces maps some twenty thousand objects, which a hashed map would
// scatter over megabytes (or allocate one by one), while the tokens are read anyway.
// Clear keeps the list's room, so a table kept by the scene costs no allocation once
// it has held the largest tree. One table maps one tree at a time: a token remembers
// only its latest place, so two tables must not be filled at once.
class RemapTable {
public:
    // Room for `count` entries without growing.
    void Reserve(std::size_t count) { _entries.reserve(count); }
    void Clear() { _entries.clear(); }

    // Maps `original` to `copy`, replacing an earlier mapping of `original`.
    void Set(const Object* original, Object* copy);
    // The copy of `original`, or null when it is not part of the copied tree.
    Object* Find(const Object* original) const;
    std::size_t size() const { return _entries.size(); }

private:
    struct Entry {
        const Object* original;
        Object* copy;
    };
    // The place the token of `original` names, if it is this table's entry for it: a
    // place left from an earlier tree names another object's entry, or none.
    Entry* EntryOf(const Object* original) const;

    mutable std::vector<Entry> _entries;
};

} // namespace platform
