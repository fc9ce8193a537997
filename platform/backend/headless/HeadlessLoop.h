#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/input/InputScript.h"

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
        double defaultSeconds = 5.0; // with no limit and no script
    };

    // Screen point (pixels, origin bottom-left) of a script target: "X,Y", an object
    // path or name. Returns nothing and sets `error` when it names nothing.
    using Locator = std::function<std::optional<glm::vec2>(Scene&, const std::string&, std::string& error)>;

    explicit HeadlessLoop(Settings settings);
    void SetLocator(Locator locator) { _locate = std::move(locator); }

    // 0 when the run ended normally, 2 when the script named an unknown target
    // (`error` tells which).
    int Run(Scene& scene);
    const std::string& error() const { return _error; }
    std::int64_t framesRun() const { return _frames; }

    // The default locator: pixels, or an object's collider centre (else its position)
    // through the main camera.
    static std::optional<glm::vec2> LocateObject(Scene& scene, const std::string& target, std::string& error);

private:
    // Applies commands until a wait (or a gesture) holds the script; false on error.
    bool RunScript(Scene& scene);
    bool StartCommand(Scene& scene, const ScriptCommand& cmd);
    void StepGesture(Scene& scene);
    bool Done() const;
    void PointerDown(Scene& scene, glm::vec2 p);
    void PointerMove(Scene& scene, glm::vec2 p);
    void PointerUp(Scene& scene);

    Settings _settings;
    Locator _locate;
    std::string _error;
    std::size_t _next = 0;      // next script command
    double _clock = 0.0;        // loop time: advances while paused too
    double _waitUntil = 0.0;
    std::int64_t _frames = 0;
    bool _quit = false;

    // A drag or tap in progress: positions per frame until it ends.
    struct Gesture {
        bool active = false;
        bool tap = false;
        glm::vec2 from{0.0f}, to{0.0f};
        double start = 0.0, duration = 0.0;
        bool pressed = false;
    } _gesture;
    bool _held = false;
    glm::vec2 _pointer{0.0f};
};

} // namespace platform
