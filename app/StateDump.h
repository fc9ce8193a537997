#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace platform { class Scene; }

namespace app {

// {"features": {type: fields}, "objects": [{"path", "active", "position"}]}:
// every feature's fields by their own names (references as the name of the
// object they point to, or null) and every live scene object.
nlohmann::ordered_json DumpState(const platform::Scene& scene);
bool WriteDump(const platform::Scene& scene, const std::string& path, std::string& error);

} // namespace app
