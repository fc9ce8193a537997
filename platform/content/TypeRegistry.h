#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/content/Codecs.h"
#include "platform/core/TypeInfo.h"

namespace platform {

// Every component type known to content, by name. Each layer registers its types
// once at start-up (see its RegisterTypes function).
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <typename T>
    void Add() {
        if (TypeSlot<T>::info) return;
        auto info = std::make_unique<TypeInfo>();
        info->name = std::string(T::TypeName);
        std::apply([&](auto... f) { (info->fieldNames.push_back(f.name), ...); }, T::Fields());
        info->create = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
        info->clone = [](const Component& c) { return std::unique_ptr<Component>(MakeComponent<T>(static_cast<const T&>(c))); };
        info->read = [](Component& c, const Json& json, ReadContext& ctx) {
            ReadFields(static_cast<T&>(c), json, ctx);
        };
        info->write = [](const Component& c, WriteContext& ctx) { return WriteFields(static_cast<const T&>(c), ctx); };
        info->remap = [](Component& c, const RemapTable& table) { RemapFields(static_cast<T&>(c), table); };
        TypeSlot<T>::info = info.get();
        _types[info->name] = std::move(info);
    }

    // Marks reference fields of a registered type that content must fill.
    void RequireFields(std::string_view type, const std::vector<std::string>& fields);
    // Marks text fields of a registered type that name a file in the content folder.
    void ContentPathFields(std::string_view type, const std::vector<std::string>& fields);

    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> _types;
};

// The platform's own component types.
void RegisterPlatformTypes(TypeRegistry& registry);

} // namespace platform
