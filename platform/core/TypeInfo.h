#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/RemapTable.h"

namespace platform {

class Component;
class ReadContext;
class WriteContext;


// Everything the engine knows about a component type, built from its REFLECT list
// when the type is registered.
struct TypeInfo {
    std::string name;
    std::vector<std::string> fieldNames;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    // Reads the fields present in `json`; absent fields keep their defaults.
    std::function<void(Component&, const nlohmann::ordered_json&, ReadContext&)> read;
    std::function<nlohmann::ordered_json(const Component&, WriteContext&)> write;
    std::function<void(Component&, const RemapTable&)> remap;
    // Reference fields that content must fill: the logics dereference them without a
    // check, so a null or missing one is a content error at load.
    std::vector<std::string> requiredFields;
    // Text fields naming a file in the content folder: held to the rule of includes
    // (relative, never leading out of the folder) when content sets them.
    std::vector<std::string> contentPathFields;
};

} // namespace platform
