#pragma once

#include <filesystem>
#include <string>

#include "app/Options.h"

namespace platform { class Scene; }

namespace app {

// Configures the scene's device services from content/services.json and the command
// line: the analytics client (its queue beside the store, its sinks) and the social
// SDK. False with `error` set when the configuration is bad.
bool SetUpServices(platform::Scene& scene, const Options& options, const std::filesystem::path& contentDir,
                   const std::string& storePath, std::string& error);

} // namespace app
