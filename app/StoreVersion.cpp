/*
 * Decides at start whether this game may write to a store, by comparing the version kept there
 * with its own. Guard has to run before anything is saved, since it is what switches the store to
 * read-only.
 */
#include "app/StoreVersion.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace app {
namespace {

std::vector<unsigned long> Numbers(std::string_view version) {
    std::vector<unsigned long> numbers;
    while (!version.empty()) {
        const std::size_t dot = version.find('.');
        const std::string_view part = version.substr(0, dot);
        unsigned long n = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), n);
        // One bad part empties the whole list: "1.2b" and "1..2" both do, and so does a number too
        // large for the type.
        if (error != std::errc() || end != part.data() + part.size()) return {}; // not a version: older than any
        numbers.push_back(n);
        if (dot == std::string_view::npos) break;
        version.remove_prefix(dot + 1);
    }
    return numbers;
}

} // namespace

bool StoreVersion::IsNewer(std::string_view theirs, std::string_view ours) {
    const std::vector<unsigned long> a = Numbers(theirs), b = Numbers(ours);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // With the gaps filled by 0, "1.2" and "1.2.0" are equal, and neither is newer.
        const unsigned long x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y) return x > y;
    }
    return false;
}

bool StoreVersion::Guard(platform::KeyValueStore& store, std::string_view ours) {
    const std::optional<std::string> theirs = store.Get(kKey);
    if (theirs && IsNewer(*theirs, ours)) {
        platform::Log::Warning("store: written by Tidy Room " + *theirs + ", newer than this " + std::string(ours) +
                               "; playing without saving, so that progress stays as it is");
        // Their version stays in the store, so the next start of this game comes to the same
        // answer.
        store.SetReadOnly(true);
        return true;
    }
    // Compared as text, so an equal version written differently is replaced, while an identical
    // one costs no write.
    if (!theirs || *theirs != ours) store.Set(kKey, ours);
    return false;
}

} // namespace app
