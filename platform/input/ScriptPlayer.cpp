#include "platform/input/ScriptPlayer.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Layout.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

constexpr double kEpsilon = 1e-9; // clock comparisons: sums of frame times drift

std::optional<glm::vec2> ParsePixels(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    float x = 0, y = 0;
    const char* b = text.data();
    auto rx = std::from_chars(b, b + comma, x);
    auto ry = std::from_chars(b + comma + 1, b + text.size(), y);
    if (rx.ec != std::errc() || rx.ptr != b + comma || ry.ec != std::errc() || ry.ptr != b + text.size())
        return std::nullopt;
    return glm::vec2(x, y);
}

} // namespace

ScriptPlayer::ScriptPlayer(const InputScript& script, Locator locate) : _script(script), _locate(std::move(locate)) {}

std::optional<glm::vec2> ScriptPlayer::LocateObject(Scene& scene, const std::string& target, std::string& error) {
    if (auto pixels = ParsePixels(target)) return pixels;
    GameObject* object = target.find('/') != std::string::npos ? scene.FindByPath(target) : nullptr;
    if (!object) object = scene.Find(target);
    if (!object) {
        error = "no live object named \"" + target + "\"";
        return std::nullopt;
    }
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
    while (_next < commands.size() && !_gesture.active && clock + kEpsilon >= _waitUntil) {
        if (!StartCommand(scene, commands[_next++], clock)) return false;
        if (_quit) return true;
    }
    StepGesture(scene, clock, frameTime);
    return true;
}

bool ScriptPlayer::Finished(double clock) const {
    return _next >= _script.Commands().size() && clock + kEpsilon >= _waitUntil && !_gesture.active;
}

bool ScriptPlayer::StartCommand(Scene& scene, const ScriptCommand& cmd, double clock) {
    using Kind = ScriptCommand::Kind;
    switch (cmd.kind) {
        case Kind::Wait: _waitUntil = clock + cmd.seconds; break;
        case Kind::Key: scene.input.PressKey(cmd.name); break;
        case Kind::Pause:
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
        case Kind::Tap: {
            const std::string& a = cmd.kind == Kind::Drag ? cmd.from : cmd.name;
            std::string why;
            auto from = _locate(scene, a, why);
            auto to = cmd.kind == Kind::Drag ? _locate(scene, cmd.to, why) : from;
            if (!from || !to) {
                _error = "script line " + std::to_string(cmd.line) + ": " + why;
                return false;
            }
            _gesture = Gesture{true, cmd.kind == Kind::Tap, *from, *to, clock, cmd.seconds, false};
            break;
        }
    }
    return true;
}

void ScriptPlayer::StepGesture(Scene& scene, double clock, float frameTime) {
    if (!_gesture.active) return;
    if (!_gesture.pressed) {
        PointerDown(scene, _gesture.from);
        _gesture.pressed = true;
        _gesture.start = clock;
        return;
    }
    if (_gesture.tap) {
        PointerUp(scene);
        _gesture.active = false;
        return;
    }
    const double elapsed = clock - _gesture.start;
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

void ScriptPlayer::PointerDown(Scene& scene, glm::vec2 p) {
    _pointer = p;
    _held = true;
    scene.input.SetPointer(p, true, true, false);
    scene.input.SetTouches({Touch{0, p, glm::vec2(0.0f), TouchPhase::Began}});
}

void ScriptPlayer::PointerMove(Scene& scene, glm::vec2 p) {
    const glm::vec2 delta = p - _pointer;
    _pointer = p;
    scene.input.SetPointer(p, _held, false, false);
    if (_held) scene.input.SetTouches({Touch{0, p, delta, TouchPhase::Moved}});
}

void ScriptPlayer::PointerUp(Scene& scene) {
    if (!_held) return;
    _held = false;
    scene.input.SetPointer(_pointer, false, false, true);
    scene.input.SetTouches({Touch{0, _pointer, glm::vec2(0.0f), TouchPhase::Ended}});
}

} // namespace platform
