#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/input/InputDriver.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"

namespace platform {

class Scene;

// Runs a scene without a window: fixed frame time, input and application events
// from an input script. The run ends at the frame or time limit, at a scripted
// quit, or (with neither limit) when the script is done; then quit events go out.
class HeadlessLoop {
public:
    struct Settings {
        float frameTime = 1.0f / 60.0f;
        std::optional<std::int64_t> frames;
        std::optional<double> seconds;
        const InputScript* script = nullptr;
        InputDriver* driver = nullptr; // plays after the script each frame; its end ends a run without limits
        double defaultSeconds = 5.0; // with no limit and no script
    };


    explicit HeadlessLoop(Settings settings);

    // 0 when the run ended normally, 2 when the script named an unknown target or a
    // logic lacked a feature it requires (`error` tells which).
    int Run(Scene& scene);
    const std::string& error() const { return _error; }
    std::int64_t framesRun() const { return _frames; }

private:
    bool Done() const;
    bool QuitAsked() const;

    Settings _settings;
    std::optional<ScriptPlayer> _player;
    std::string _error;
    double _clock = 0.0; // loop time: advances while paused too
    std::int64_t _frames = 0;
};

} // namespace platform
