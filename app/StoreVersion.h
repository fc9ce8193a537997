#pragma once

#include <string_view>

namespace platform { class KeyValueStore; }

namespace app {

// The "store.version" key: which version of the game last wrote the store. A store
// from a newer version is kept as it is (read-only, one warning), so an older game
// never overwrites progress it may not understand; any other store gets our version.
class StoreVersion {
public:
    static constexpr std::string_view kKey = "store.version";

    // True when the store was left read-only.
    static bool Guard(platform::KeyValueStore& store, std::string_view ours);

    // Dotted versions compared number by number ("0.10.0" is newer than "0.9.2");
    // a missing number counts as 0, anything that is not a number as older.
    static bool IsNewer(std::string_view theirs, std::string_view ours);
};

} // namespace app
