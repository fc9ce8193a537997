#pragma once

#include <optional>
#include <string>

#include "platform/store/JsonRecord.h"

namespace CORE::Store {

// Record operations on the current key/value store: one record as compact JSON text
// under one key.
class StoreUtility {
public:
    // Replaces any earlier text under `key`.
    template <typename T>
    static void Save(const std::string& key, const T& data) {
        Put(key, platform::WriteJsonRecord(data));
    }

    // None when the key is absent, and also when its text cannot be read as a T: that
    // text is kept under "<key>.corrupt" and the owner falls back to its defaults.
    template <typename T>
    static std::optional<T> Load(const std::string& key) {
        std::optional<std::string> text = Fetch(key);
        if (!text) return std::nullopt;
        std::string error;
        std::optional<T> record = platform::ReadJsonRecord<T>(*text, &error);
        if (!record) SetAside(key, *text, error);
        return record;
    }

    // Deletes `key` and logs "<key> --- cleared", or logs "<key> --- not found".
    static void Clear(const std::string& key);

private:
    static void Put(const std::string& key, const std::string& text);
    static std::optional<std::string> Fetch(const std::string& key);
    static void SetAside(const std::string& key, const std::string& text, const std::string& error);
};

} // namespace CORE::Store
