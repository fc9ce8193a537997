#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
} // namespace

// A position that is not finite (a broken device or script) keeps the last good one:
// it would otherwise travel through rays into transforms.
void Input::SetPointer(glm::vec2 position, bool held, bool pressed, bool /*released*/) {
    if (Finite(position)) _pointer = position;
    // A press since the last frame, reported now or by an earlier call this frame,
    // that is already let go again: a tap.
    const bool pressedSinceLastFrame = pressed || (_held && !_wasHeld) || _tapped;
    _tapped = !held && !_wasHeld && pressedSinceLastFrame;
    _held = held;
}

void Input::SetTouches(std::vector<Touch> touches) {
    for (Touch& touch : touches) {
        if (!Finite(touch.position)) {
            const auto last = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == touch.fingerId; });
            touch.position = last != _touches.end() ? last->position : _pointer;
        }
        if (!Finite(touch.deltaPosition)) touch.deltaPosition = glm::vec2(0.0f);
    }
    _touches = std::move(touches);
}

void Input::PressKey(const std::string& key) { _keys.insert(key); }

void Input::ReleaseKey(const std::string& key) {
    if (_keys.erase(key) > 0 && _previousKeys.count(key) == 0) _tappedKeys.insert(key);
}

void Input::EndFrame() {
    _wasHeld = _held;
    _tapped = false;
    _previousKeys = _keys;
    _tappedKeys.clear();
    for (auto it = _touches.begin(); it != _touches.end();) {
        if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
            it = _touches.erase(it);
        } else {
            it->phase = TouchPhase::Stationary;
            it->deltaPosition = glm::vec2(0.0f);
            ++it;
        }
    }
}

} // namespace platform
