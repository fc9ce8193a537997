#pragma once

#include <algorithm>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

// A device's voices by id, in id order. Ids only grow, so a new voice goes at the end
// and a stopped one leaves its place free for the next: starting a sound in steady
// play allocates nothing once the table has held that many voices.
template <typename Voice>
class VoiceTable {
public:
    struct Entry {
        VoiceId id;
        Voice voice;
    };

    // `id` must be above every id added before.
    Voice& Add(VoiceId id, const Voice& voice) { return _entries.push_back({id, voice}), _entries.back().voice; }
    Voice* Find(VoiceId id) {
        auto it = Lower(id);
        return it != _entries.end() && it->id == id ? &it->voice : nullptr;
    }
    const Voice* Find(VoiceId id) const { return const_cast<VoiceTable*>(this)->Find(id); }
    void Erase(VoiceId id) {
        auto it = Lower(id);
        if (it != _entries.end() && it->id == id) _entries.erase(it);
    }
    std::size_t size() const { return _entries.size(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

private:
    typename std::vector<Entry>::iterator Lower(VoiceId id) {
        return std::lower_bound(_entries.begin(), _entries.end(), id, [](const Entry& e, VoiceId v) { return e.id < v; });
    }
    std::vector<Entry> _entries;
};

} // namespace platform
