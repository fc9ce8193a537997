#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Points SDL at its offscreen video driver while it lives, so a GL test draws without a
// display; the driver named before comes back after.
class OffscreenDriver {
public:
    OffscreenDriver() {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) _saved = old;
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    ~OffscreenDriver() {
        if (_saved) ::setenv("SDL_VIDEODRIVER", _saved->c_str(), 1);
        else ::unsetenv("SDL_VIDEODRIVER");
    }
    OffscreenDriver(const OffscreenDriver&) = delete;
    OffscreenDriver& operator=(const OffscreenDriver&) = delete;

private:
    std::optional<std::string> _saved;
};
