#pragma once

#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};      // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f}; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Input of one frame as current and previous state. The backend writes the current
// state before the frame; at the end of the frame it becomes the previous state and
// carries over. "Held" is the current state; "down" and "up" compare the two, so a
// test injects a press by writing the current state.
//
// A press and release that both fall between two frames (a quick click or keystroke)
// would leave both states unchanged; it is kept as a tap of this frame, which reads
// "down" and "up" in this frame and not held. Touches carry their phase; an ended
// touch is seen for one frame and then dropped.
class Input {
public:
    // --- read by the game ---------------------------------------------------------
    bool GetMouseButton(int button) const { return button == 0 && _held; }
    bool GetMouseButtonDown(int button) const { return button == 0 && ((_held && !_wasHeld) || _tapped); }
    bool GetMouseButtonUp(int button) const { return button == 0 && ((!_held && _wasHeld) || _tapped); }
    glm::vec2 mousePosition() const { return _pointer; }
    const std::vector<Touch>& touches() const { return _touches; }
    int touchCount() const { return static_cast<int>(_touches.size()); }
    bool GetKey(const std::string& key) const { return _keys.count(key) > 0; }
    bool GetKeyDown(const std::string& key) const {
        return (_keys.count(key) > 0 && _previousKeys.count(key) == 0) || _tappedKeys.count(key) > 0;
    }
    bool GetKeyUp(const std::string& key) const {
        return (_keys.count(key) == 0 && _previousKeys.count(key) > 0) || _tappedKeys.count(key) > 0;
    }
    glm::vec2 screenSize() const { return _screen; }

    // --- written by the backend ---------------------------------------------------
    void SetScreenSize(glm::vec2 size) { _screen = size; }
    // Primary pointer: the mouse, or the first touch. `held` is its state now;
    // `pressed` and `released` say what happened since the last frame, so a press and
    // release between two frames (`held` false) is seen as a tap.
    void SetPointer(glm::vec2 position, bool held, bool pressed, bool released);
    void SetTouches(std::vector<Touch> touches);
    void PressKey(const std::string& key);
    void ReleaseKey(const std::string& key);
    // End of frame: this frame's state becomes the previous one; taps are over.
    void EndFrame();

private:
    glm::vec2 _pointer{0.0f};
    glm::vec2 _screen{1080.0f, 1920.0f};
    bool _held = false;
    bool _wasHeld = false;
    bool _tapped = false; // pressed and let go since the last frame
    std::vector<Touch> _touches;
    std::set<std::string> _keys;
    std::set<std::string> _previousKeys;
    std::set<std::string> _tappedKeys;
};

} // namespace platform
