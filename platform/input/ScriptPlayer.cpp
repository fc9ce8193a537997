/*
 * Plays a parsed script into scene.input, frame by frame. BeforeFrame starts commands in order
 * until one has to wait for time, for a gesture to finish or for a target to appear; then it
 * advances the running gesture and reports the fingers. Pointer and touch commands meet in the
 * list of fingers, and the finger named by _pointerFinger also drives the primary pointer. Changes
 * to fingers are gathered during the frame and sent as touches once, by ReportTouches, which
 * therefore comes last.
 */
#include "platform/input/ScriptPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Layout.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

// Ten steps of 0.1 sum to 0.9999999999999999 as doubles; without this margin a wait of 1 would
// last a frame longer.
constexpr double kEpsilon = 1e-9; // clock comparisons: sums of frame times drift

// Gives nothing unless the text is exactly two numbers, so the caller can go on to try it as an
// object's name.
std::optional<glm::vec2> ParsePixels(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    float x = 0, y = 0;
    const char* b = text.data();
    auto rx = std::from_chars(b, b + comma, x);
    auto ry = std::from_chars(b + comma + 1, b + text.size(), y);
    if (rx.ec != std::errc() || rx.ptr != b + comma || ry.ec != std::errc() || ry.ptr != b + text.size())
        return std::nullopt;
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt; // never a pointer position
    return glm::vec2(x, y);
}

// "Name#K": the name and K; K is 0 when the target has no such suffix.
std::pair<std::string, long> SplitMatchNumber(const std::string& target) {
    const auto hash = target.rfind('#');
    if (hash == std::string::npos || hash + 1 == target.size()) return {target, 0};
    long k = 0;
    const char* b = target.data() + hash + 1;
    const char* e = target.data() + target.size();
    auto [end, ec] = std::from_chars(b, e, k);
    // "Box#a" is a name as a whole and gives {"Box#a", 0}. "Box#0" gives {"Box", 0}; FindTarget
    // tells the two apart by the shortened name.
    if (ec != std::errc() || end != e || k < 0) return {target, 0};
    return {target.substr(0, hash), k};
}

} // namespace

GameObject* ScriptPlayer::FindTarget(Scene& scene, const std::string& target, std::string& error) {
    const auto [name, k] = SplitMatchNumber(target);
    if (k == 0 && name == target) {
        GameObject* object = target.find('/') != std::string::npos ? scene.FindByPath(target) : nullptr;
        // A path that finds nothing is tried again as a plain name.
        if (!object) object = scene.Find(target);
        if (!object) error = "no live object named \"" + target + "\"";
        return object;
    }
    if (k == 0) {
        error = "\"" + target + "\": matches are counted from #1";
        return nullptr;
    }
    // Instances keep their template's name: the K-th live, active one in creation order.
    const bool isPath = name.find('/') != std::string::npos;
    long seen = 0;
    for (GameObject* object : scene.Objects()) {
        // Inactive objects are not counted: with the first of three Boxes inactive, "Box#2" is the
        // third.
        if (!object->activeInHierarchy()) continue;
        if (isPath ? object->Path() != name : object->name != name) continue;
        if (++seen == k) return object;
    }
    error = seen == 0 ? "no live object named \"" + name + "\""
                      : "\"" + target + "\": only " + std::to_string(seen) + " live, active object" +
                            (seen == 1 ? "" : "s") + " named \"" + name + "\"";
    return nullptr;
}

ScriptPlayer::ScriptPlayer(const InputScript& script, Locator locate) : _script(script), _locate(std::move(locate)) {}

// Tries pixels, then a widget, then the world through the main camera. Widgets come before the
// camera check, so they can be pressed in a scene that has no camera.
std::optional<glm::vec2> ScriptPlayer::LocateObject(Scene& scene, const std::string& target, std::string& error) {
    if (auto pixels = ParsePixels(target)) return pixels;
    GameObject* object = FindTarget(scene, target, error);
    if (!object) return std::nullopt;
    // A widget is pressed at the centre of its rectangle on the screen.
    if (auto widget = WidgetScreenCenter(*object)) return widget;
    Camera* camera = Camera::Main(scene);
    if (!camera) {
        error = "no camera to aim at \"" + target + "\"";
        return std::nullopt;
    }
    // Aim at the collider's centre: that is what a finger presses on.
    glm::vec3 aim = object->transform().position();
    if (auto* collider = object->GetComponent<Collider>()) aim = collider->bounds().center;
    const glm::vec3 screen = camera->WorldToScreenPoint(aim);
    return glm::vec2(screen.x, screen.y);
}

bool ScriptPlayer::BeforeFrame(Scene& scene, double clock, float frameTime) {
    if (_quit) return true;
    const auto& commands = _script.Commands();
    // Commands that take no time run one after another in the same frame. A wait moves _waitUntil
    // and a gesture sets active, and either ends the loop.
    while (_next < commands.size() && !_gesture.active && clock + kEpsilon >= _waitUntil) {
        _awaitingTarget = false;
        if (!StartCommand(scene, commands[_next], clock)) return false;
        if (_awaitingTarget) break; // the same command again in the next frame
        ++_next;
        if (_quit) return true;
    }
    // A gesture started above takes its first step in this same frame, and the report after it
    // carries the new positions.
    StepGesture(scene, clock, frameTime);
    ReportTouches(scene);
    return true;
}

// A trailing wait or gesture still counts as playing, though _next is already past the last
// command.
bool ScriptPlayer::Finished(double clock) const {
    return _next >= _script.Commands().size() && clock + kEpsilon >= _waitUntil && !_gesture.active;
}

bool ScriptPlayer::StartCommand(Scene& scene, const ScriptCommand& cmd, double clock) {
    using Kind = ScriptCommand::Kind;
    switch (cmd.kind) {
        // Counted from this frame's clock, not from the end of the last wait. With frames of 0.1,
        // two waits of 0.25 from clock 0 end at 0.3 and 0.6.
        case Kind::Wait: _waitUntil = clock + cmd.seconds; break;
        case Kind::Key: // a keystroke: pressed and let go, a tap of this frame
            scene.input.PressKey(cmd.name);
            scene.input.ReleaseKey(cmd.name);
            break;
        case Kind::Pause:
            // The flag is set before the call, so code run by it reads the new state.
            Application::isPaused = cmd.on;
            scene.SendApplicationPause(cmd.on);
            break;
        case Kind::Focus:
            Application::isFocused = cmd.on;
            scene.SendApplicationFocus(cmd.on);
            break;
        case Kind::Quit: _quit = true; break;
        case Kind::Down: PointerDown(scene, {cmd.x, cmd.y}); break;
        case Kind::Move: PointerMove(scene, {cmd.x, cmd.y}); break;
        case Kind::Up: PointerUp(scene); break;
        case Kind::Drag:
        case Kind::Tap:
        case Kind::Pan:
        case Kind::DoubleTap:
        case Kind::Pinch: return StartGesture(scene, cmd, clock);
        case Kind::TouchDown: FingerDown(scene, cmd.finger, {cmd.x, cmd.y}); break;
        case Kind::TouchMove: FingerMove(scene, cmd.finger, {cmd.x, cmd.y}); break;
        case Kind::TouchUp: FingerUp(scene, cmd.finger); break;
    }
    return true;
}

// Builds the gesture in a local and assigns it to _gesture last, so a target not yet found leaves
// no half-started gesture active.
bool ScriptPlayer::StartGesture(Scene& scene, const ScriptCommand& cmd, double clock) {
    using Kind = ScriptCommand::Kind;
    Gesture gesture;
    gesture.active = true;
    gesture.start = clock;
    gesture.duration = cmd.seconds;
    if (cmd.kind == Kind::Pinch) {
        gesture.kind = Gesture::Kind::Pinch;
        gesture.from = {cmd.x, cmd.y};
        gesture.gapFrom = cmd.gapFrom;
        gesture.gapTo = cmd.gapTo;
        gesture.fingers[0] = FreeFinger();
        // Neither finger is in the list yet, so the search for the second starts above the first;
        // otherwise both could get the same id.
        gesture.fingers[1] = FreeFinger(gesture.fingers[0]);
        _gesture = gesture;
        return true;
    }
    const bool path = cmd.kind == Kind::Drag || cmd.kind == Kind::Pan;
    std::string why;
    auto from = _locate(scene, path ? cmd.from : cmd.name, why);
    if (!from) return AwaitTarget(scene, cmd, why);
    auto to = path ? _locate(scene, cmd.to, why) : from;
    if (!to) return AwaitTarget(scene, cmd, why);
    // Cleared only once both ends are found, so a drag that waits first for one and then for the
    // other has a single time limit.
    _targetWaitSince.reset();
    gesture.kind = path ? Gesture::Kind::Drag : cmd.kind == Kind::Tap ? Gesture::Kind::Tap : Gesture::Kind::DoubleTap;
    gesture.from = *from;
    gesture.to = *to;
    // A pan is the camera's finger and moves at once; a drag presses like a finger.
    gesture.restFrames = cmd.kind == Kind::Drag ? 0 : kPressFrames;
    _gesture = gesture;
    return true;
}

// Returning true with _awaitingTarget set makes BeforeFrame keep the command and try again next
// frame. The limit runs in scene time from the first failed try.
bool ScriptPlayer::AwaitTarget(Scene& scene, const ScriptCommand& cmd, const std::string& why) {
    const double now = scene.time.time;
    if (!_targetWaitSince) _targetWaitSince = now;
    if (now - *_targetWaitSince + kEpsilon < kTargetWait) {
        _awaitingTarget = true;
        return true;
    }
    _error = "script line " + std::to_string(cmd.line) + ": " + why;
    return false;
}

void ScriptPlayer::StepGesture(Scene& scene, double clock, float frameTime) {
    if (!_gesture.active) return;
    if (_gesture.kind == Gesture::Kind::Pinch) {
        StepPinch(scene, clock, frameTime);
        return;
    }
    if (_gesture.kind == Gesture::Kind::Tap || _gesture.kind == Gesture::Kind::DoubleTap) {
        // Press and release in turn, one frame each; a double tap presses twice.
        if (!_gesture.pressed) {
            PointerDown(scene, _gesture.from);
            _gesture.pressed = true;
            ++_gesture.taps;
            return;
        }
        PointerUp(scene);
        _gesture.pressed = false;
        // A double tap takes four frames: down (taps 1), up, down (taps 2), up.
        if (_gesture.kind == Gesture::Kind::Tap || _gesture.taps >= 2) _gesture.active = false;
        return;
    }
    if (!_gesture.pressed) {
        PointerDown(scene, _gesture.from);
        _gesture.pressed = true;
        // The start is set again here and in the frames of rest, so the duration covers the
        // movement alone.
        _gesture.start = clock;
        ++_gesture.restFrames;
        return;
    }
    if (_gesture.restFrames < kPressFrames) {
        // The finger rests where it pressed, as a finger does before it moves.
        PointerMove(scene, _gesture.from);
        _gesture.start = clock;
        ++_gesture.restFrames;
        return;
    }
    const double elapsed = clock - _gesture.start;
    // Clamped at 1 so that a late frame cannot overshoot; a duration of 0 goes straight to the
    // target instead of dividing by zero.
    const float t = _gesture.duration > 0.0 ? static_cast<float>(std::min(1.0, elapsed / _gesture.duration)) : 1.0f;
    PointerMove(scene, _gesture.from + (_gesture.to - _gesture.from) * t);
    if (t >= 1.0f) {
        // Hold one frame at the target, then release there.
        if (elapsed >= _gesture.duration + static_cast<double>(frameTime) - kEpsilon) {
            PointerUp(scene);
            _gesture.active = false;
        }
    }
}

// Two fingers side by side about the centre, their gap changing on a straight line.
void ScriptPlayer::StepPinch(Scene& scene, double clock, float frameTime) {
    const glm::vec2 centre = _gesture.from;
    // A gap of 200 about x = 500 puts the fingers at 400 and 600.
    auto place = [&](float gap, auto&& touch) {
        touch(_gesture.fingers[0], centre - glm::vec2(gap * 0.5f, 0.0f));
        touch(_gesture.fingers[1], centre + glm::vec2(gap * 0.5f, 0.0f));
    };
    if (!_gesture.pressed) {
        // If no finger is the primary pointer yet, the first of the two becomes it, so a pinch can
        // also press the pointer.
        place(_gesture.gapFrom, [&](int id, glm::vec2 p) { FingerDown(scene, id, p); });
        _gesture.pressed = true;
        _gesture.start = clock;
        return;
    }
    const double elapsed = clock - _gesture.start;
    const float t = _gesture.duration > 0.0 ? static_cast<float>(std::min(1.0, elapsed / _gesture.duration)) : 1.0f;
    place(_gesture.gapFrom + (_gesture.gapTo - _gesture.gapFrom) * t, [&](int id, glm::vec2 p) { FingerMove(scene, id, p); });
    if (t >= 1.0f && elapsed >= _gesture.duration + static_cast<double>(frameTime) - kEpsilon) {
        FingerUp(scene, _gesture.fingers[0]);
        FingerUp(scene, _gesture.fingers[1]);
        _gesture.active = false;
    }
}

// Hovering reports the pointer as not held, so it is skipped while another finger is the primary
// pointer: that finger would seem to let go.
void ScriptPlayer::PointerMove(Scene& scene, glm::vec2 p) {
    if (FindFinger(0)) {
        FingerMove(scene, 0, p);
    } else if (!_pointerFinger) {
        _pointer = p; // hovering
        scene.input.SetPointer(p, false, false, false);
    }
}

// --- fingers -------------------------------------------------------------------------

ScriptPlayer::Finger* ScriptPlayer::FindFinger(int id) {
    // A lifted finger stays in the list until its end is reported; skipping it lets the same id
    // press again at once.
    for (Finger& f : _fingers)
        if (f.id == id && !f.ended) return &f;
    return nullptr;
}

// With finger 2 in the list, FreeFinger(1) gives 3. Lifted fingers still in the list count as
// taken.
int ScriptPlayer::FreeFinger(int after) const {
    int id = after + 1;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    return id;
}

void ScriptPlayer::FingerDown(Scene& scene, int id, glm::vec2 p) {
    if (FindFinger(id)) {
        FingerMove(scene, id, p); // already down: the finger moves there
        return;
    }
    _fingers.push_back(Finger{id, p, p, true, false});
    if (!_pointerFinger) {
        _pointerFinger = id;
        _pointer = p;
        scene.input.SetPointer(p, true, true, false);
    }
}

void ScriptPlayer::FingerMove(Scene& scene, int id, glm::vec2 p) {
    Finger* finger = FindFinger(id);
    if (!finger) return;
    finger->position = p;
    if (_pointerFinger == id) {
        _pointer = p;
        scene.input.SetPointer(p, true, false, false);
    }
}

void ScriptPlayer::FingerUp(Scene& scene, int id) {
    Finger* finger = FindFinger(id);
    if (!finger) return;
    finger->ended = true;
    // The pointer does not pass to a finger that is still down; the next one to press takes it.
    if (_pointerFinger == id) {
        _pointerFinger.reset();
        scene.input.SetPointer(finger->position, false, false, true);
    }
}

void ScriptPlayer::ReportTouches(Scene& scene) {
    // With no fingers Input keeps its own list, from which EndFrame drops the ended touches.
    if (_fingers.empty()) return;
    std::vector<Touch> touches;
    for (const Finger& f : _fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Measured from the last report, so several moves within a frame add up to one.
        t.deltaPosition = f.began ? glm::vec2(0.0f) : f.position - f.reported;
        // A finger that pressed and lifted between two frames is reported as begun now
        // and ended in the next frame, so no frame misses the press.
        t.phase = f.began ? TouchPhase::Began
                : f.ended ? TouchPhase::Ended
                : t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved
                                                     : TouchPhase::Stationary;
        touches.push_back(t);
    }
    // Stable because an id can appear twice, when a finger lifts and presses again in one frame:
    // its end must stay ahead of its new beginning.
    std::stable_sort(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    scene.input.SetTouches(std::move(touches));
    // Has to run before began is cleared below: a finger that pressed and lifted in this frame
    // must stay until its end is reported.
    std::erase_if(_fingers, [](const Finger& f) { return f.ended && !f.began; });
    for (Finger& f : _fingers) {
        f.began = false;
        f.reported = f.position;
    }
}

} // namespace platform
