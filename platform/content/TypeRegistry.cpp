/*
 * Keeps one TypeInfo per component name and answers look-ups by that name. Types come in through
 * Add in the header; the marking functions then extend the stored TypeInfo. Find and All hand out
 * pointers to entries that the registry still owns.
 */
#include "platform/content/TypeRegistry.h"

#include <algorithm>

namespace platform {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::RequireFields(std::string_view type, const std::vector<std::string>& fields) {
    auto it = _types.find(type);
    // An unknown name is passed over silently, so Add<T> must run first.
    if (it == _types.end()) return;
    for (const std::string& field : fields) {
        auto& required = it->second->requiredFields;
        // A field marked twice is listed once.
        if (std::find(required.begin(), required.end(), field) == required.end()) required.push_back(field);
    }
}

void TypeRegistry::ContentPathFields(std::string_view type, const std::vector<std::string>& fields) {
    auto it = _types.find(type);
    if (it == _types.end()) return;
    for (const std::string& field : fields) {
        auto& paths = it->second->contentPathFields;
        if (std::find(paths.begin(), paths.end(), field) == paths.end()) paths.push_back(field);
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    // The map is ordered, so the result is sorted by name.
    for (const auto& [name, info] : _types) all.push_back(info.get());
    return all;
}

} // namespace platform
