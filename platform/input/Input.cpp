#include "platform/input/Input.h"

namespace platform {

void Input::SetPointer(glm::vec2 position, bool held, bool pressed, bool released) {
    _pointer = position;
    _held = held;
    _down = _down || pressed;
    _up = _up || released;
}

void Input::PressKey(const std::string& key) {
    _keysDown.insert(key);
    _keysHeld.insert(key);
}

void Input::EndFrame() {
    _down = false;
    _up = false;
    _keysDown.clear();
    _keysHeld.clear(); // scripted and device keys are presses; the window re-reports held keys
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
