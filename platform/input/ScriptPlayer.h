#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputScript.h"

namespace platform {

class GameObject;
class Scene;

// Plays an input script into a scene's input and application events, frame by
// frame, on the loop's clock. Both backends use it: the headless loop with its
// fixed step, the window with real frame times, so a script means the same thing
// in either.
//
// Gestures (drag, pan, tap) press on the first frame after they are started. A drag
// rests there for kPressFrames frames in all, as a finger does (a pressed bar entry
// arms its drag a frame after the press); then a drag or pan moves a straight line
// over its duration, holds one frame at the target and releases.
//
// Fingers: every held finger is a touch (id, position, delta since the last frame,
// phase). The pointer commands (down, move, up, drag, pan, tap, doubletap) play
// finger 0. The primary pointer follows the finger that pressed while no other held
// it, until that finger lifts, as on a touch screen.
class ScriptPlayer {
public:
    static constexpr int kPressFrames = 3; // frames a drag's finger rests on its press point, the press included

    // Screen point (pixels, origin bottom-left) of a script target: "X,Y", an object
    // path or name. Returns nothing and sets `error` when it names nothing.
    using Locator = std::function<std::optional<glm::vec2>(Scene&, const std::string&, std::string& error)>;
    static constexpr double kTargetWait = 2.0; // seconds of game time

    explicit ScriptPlayer(const InputScript& script, Locator locate = &ScriptPlayer::LocateObject);

    // Before a frame that starts at loop time `clock` (seconds; it runs on while the
    // game is paused) and lasts `frameTime`: applies every command that is due, then
    // steps the gesture in progress. A command whose target is not live yet (the
    // level may still be spawning) is tried again each frame for up to kTargetWait
    // seconds of game time; false when it never appeared (`error` names it). After
    // a scripted quit nothing more is applied.
    bool BeforeFrame(Scene& scene, double clock, float frameTime);

    // Every command applied, the last wait over and no gesture in progress.
    bool Finished(double clock) const;
    bool quit() const { return _quit; }
    double waitUntil() const { return _waitUntil; }
    // The script holds the primary pointer down (device input should not override it).
    bool holdsPointer() const { return _pointerFinger.has_value() || !_fingers.empty() || _gesture.active; }
    const std::string& error() const { return _error; }

    // The default locator: pixels, a widget's rectangle centre, or an object's collider
    // centre (else its position) through the main camera.
    static std::optional<glm::vec2> LocateObject(Scene& scene, const std::string& target, std::string& error);
    // The object a target names: a path or a name, which may end in "#K" for the K-th
    // live, active match in creation order ("#1" is the same as none). Null, with
    // `error` set, when there is no such object.
    static GameObject* FindTarget(Scene& scene, const std::string& target, std::string& error);

private:
    bool StartCommand(Scene& scene, const ScriptCommand& cmd, double clock);
    bool StartGesture(Scene& scene, const ScriptCommand& cmd, double clock);
    // A target that names nothing: wait for it (true), or give up with `_error`.
    bool AwaitTarget(Scene& scene, const ScriptCommand& cmd, const std::string& why);
    void StepGesture(Scene& scene, double clock, float frameTime);
    void StepPinch(Scene& scene, double clock, float frameTime);
    void PointerDown(Scene& scene, glm::vec2 p) { FingerDown(scene, 0, p); }
    void PointerMove(Scene& scene, glm::vec2 p);
    void PointerUp(Scene& scene) { FingerUp(scene, 0); }

    // --- fingers -------------------------------------------------------------------
    void FingerDown(Scene& scene, int id, glm::vec2 p);
    void FingerMove(Scene& scene, int id, glm::vec2 p);
    void FingerUp(Scene& scene, int id);
    int FreeFinger(int after = -1) const; // the lowest id not held, above `after`
    // Writes the fingers as this frame's touches; ended fingers go after this frame.
    void ReportTouches(Scene& scene);

    const InputScript& _script;
    Locator _locate;
    std::string _error;
    std::size_t _next = 0; // next command
    double _waitUntil = 0.0;
    bool _quit = false;
    std::optional<double> _targetWaitSince; // game time the current command began waiting
    bool _awaitingTarget = false;           // the current command is tried again next frame

    // A gesture in progress: positions per frame until it ends.
    struct Gesture {
        enum class Kind { Drag, Tap, DoubleTap, Pinch };
        bool active = false;
        Kind kind = Kind::Drag;
        glm::vec2 from{0.0f}, to{0.0f};  // drag, pan; tap target; pinch centre in `from`
        float gapFrom = 0.0f, gapTo = 0.0f; // pinch
        int fingers[2] = {0, 1};          // pinch
        double start = 0.0, duration = 0.0;
        bool pressed = false;
        int taps = 0;                     // double tap: presses so far
        int restFrames = 0;               // drag: frames held at the press point so far
    } _gesture;

    struct Finger {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f}; // position in the last frame's touches
        bool began = true;        // not reported yet
        bool ended = false;
    };
    Finger* FindFinger(int id);
    std::vector<Finger> _fingers;       // held, or ended and still to be reported
    std::optional<int> _pointerFinger;  // the finger that holds the primary pointer
    glm::vec2 _pointer{0.0f};
};

} // namespace platform
