#pragma once

#include <optional>
#include <string>

#include "platform/store/FlatJsonRecord.h"
#include "platform/store/JsonRecord.h"

namespace platform {
class Scene;
}

namespace CORE::Store {

// Record operations on the key/value store of a scene: one record as compact JSON
// text under one key. A scene without an open store keeps nothing and loads nothing.
class StoreUtility {
public:
    // Replaces any earlier text under `key`.
    template <typename T>
    static void Save(platform::Scene& scene, const std::string& key, const T& data) {
        std::string& text = SaveBuffer();
        platform::WriteJsonRecordInto(data, text);
        Put(scene, key, text);
    }

    // None when the key is absent, and also when its text cannot be read as a T: that
    // text is kept under "<key>.corrupt" and the owner falls back to its defaults.
    template <typename T>
    static std::optional<T> Load(platform::Scene& scene, const std::string& key) {
        return Load<T>(scene, key, [](const T&) { return std::string(); });
    }

    // As above; a record that parses but that `whyUnusable` finds fault with (it returns
    // the reason, or an empty text) is set aside the same way.
    template <typename T, typename Check>
    static std::optional<T> Load(platform::Scene& scene, const std::string& key, Check whyUnusable) {
        std::optional<std::string> text = Fetch(scene, key);
        if (!text) return std::nullopt;
        std::string error;
        std::optional<T> record = platform::ReadJsonRecord<T>(*text, &error);
        if (record) error = whyUnusable(*record);
        if (!error.empty()) {
            SetAside(scene, key, *text, error);
            return std::nullopt;
        }
        return record;
    }

    // Deletes `key` and logs "<key> --- cleared", or logs "<key> --- not found".
    static void Clear(platform::Scene& scene, const std::string& key);

private:
    // Kept between saves, so that a save of a flat record allocates nothing once it has grown.
    static std::string& SaveBuffer();
    static void Put(platform::Scene& scene, const std::string& key, const std::string& text);
    static std::optional<std::string> Fetch(platform::Scene& scene, const std::string& key);
    static void SetAside(platform::Scene& scene, const std::string& key, const std::string& text,
                         const std::string& error);
};

} // namespace CORE::Store
