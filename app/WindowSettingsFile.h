#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace app {

// The window as the player left it (size and position in points, full screen, vsync),
// kept in $XDG_CONFIG_HOME/tidyroom/settings.json so the next start opens it so.
// A missing or unreadable file means the defaults; unknown keys are kept out of the way.
struct WindowSettings {
    std::optional<glm::ivec2> size;
    std::optional<glm::ivec2> position;
    bool fullscreen = false;
    std::string vsync = "on"; // on, off or adaptive
};

class WindowSettingsFile {
public:
    explicit WindowSettingsFile(std::filesystem::path path) : _path(std::move(path)) {}

    WindowSettings Load() const;
    // Writes through a temporary file and a rename, so a crash never leaves half a file.
    bool Save(const WindowSettings& settings) const;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace app
