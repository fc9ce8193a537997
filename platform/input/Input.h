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

// Input of one frame as current and previous state, so "pressed this frame" is a
// comparison. The backend writes the current state before the frame; the scene
// moves it to the previous state at the end of the frame.
class Input {
public:
    // --- read by the game ---------------------------------------------------------
    bool GetMouseButton(int button) const { return button == 0 && _held; }
    bool GetMouseButtonDown(int button) const { return button == 0 && _down; }
    bool GetMouseButtonUp(int button) const { return button == 0 && _up; }
    glm::vec2 mousePosition() const { return _pointer; }
    const std::vector<Touch>& touches() const { return _touches; }
    int touchCount() const { return static_cast<int>(_touches.size()); }
    bool GetKeyDown(const std::string& key) const { return _keysDown.count(key) > 0; }
    bool GetKey(const std::string& key) const { return _keysHeld.count(key) > 0; }
    glm::vec2 screenSize() const { return _screen; }

    // --- written by the backend ---------------------------------------------------
    void SetScreenSize(glm::vec2 size) { _screen = size; }
    // Primary pointer: the mouse, or the first touch. A press and release may both
    // fall into one frame (`pressed` and `released` both true).
    void SetPointer(glm::vec2 position, bool held, bool pressed, bool released);
    void SetTouches(std::vector<Touch> touches);
    void PressKey(const std::string& key);
    void ReleaseKey(const std::string& key) { _keysHeld.erase(key); }
    // End of frame: edges are cleared, held state carries over.
    void EndFrame();

private:
    glm::vec2 _pointer{0.0f};
    glm::vec2 _screen{1080.0f, 1920.0f};
    bool _held = false;
    bool _down = false;
    bool _up = false;
    std::vector<Touch> _touches;
    std::set<std::string> _keysDown;
    std::set<std::string> _keysHeld;
};

} // namespace platform
