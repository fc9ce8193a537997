#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Input.h"


namespace platform::sdl {

// The pointer, touches and keys of the device between two frames. The event pump
// feeds it positions already in the scene's terms (drawable pixels, origin at the
// bottom-left); once per frame Apply writes what happened into the scene's input.
//
// Touches get the lowest free id. The held left mouse button is a touch too, so a
// mouse plays one-finger gestures; holding Ctrl while it is held adds a second
// touch mirrored about the screen's centre, for pinching. The primary pointer follows
// the mouse, or on a touch screen the finger that pressed while no other held it,
// until that finger lifts.
//
// A turn of the mouse wheel, while nothing is held, is a pinch for one frame: two
// touches side by side about the mouse that move apart (wheel up, closer view) or
// together, then lift in the next frame.
class DeviceInput {
public:
    static constexpr std::int64_t kMouse = -1;

    void MouseButton(bool down, glm::vec2 position);
    void MouseMove(glm::vec2 position);
    void FingerDown(std::int64_t finger, glm::vec2 position);
    void FingerMove(std::int64_t finger, glm::vec2 position);
    void FingerUp(std::int64_t finger, glm::vec2 position);
    void SetPinch(bool held, glm::vec2 screenSize);
    void Wheel(float notches); // up (away from the player) is positive
    void KeyDown(const std::string& name) { _keys.push_back({name, true}); }
    void KeyUp(const std::string& name) { _keys.push_back({name, false}); }

    // Writes this frame's key presses and releases, in order, and the pointer and
    // touches when the device had any (else the input is left as it is, for a script
    // to drive). With `pointerFree` false an input script holds the pointer: the
    // device's pointer and touches wait.
    void Apply(Input& input, bool pointerFree);

private:
    static constexpr std::int64_t kMirror = -2; // the emulated second finger
    static constexpr float kWheelGap = 200.0f;   // pixels between the wheel's two fingers
    static constexpr float kWheelSpread = 40.0f; // pixels they move apart per notch

    struct Contact {
        std::int64_t source = 0;
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f}; // position at the last Apply
        bool began = true;        // not reported yet
        bool ended = false;
    };
    Contact* Find(std::int64_t source);
    void Begin(std::int64_t source, glm::vec2 position);
    void Move(std::int64_t source, glm::vec2 position);
    void End(std::int64_t source, glm::vec2 position);
    void UpdateMirror();
    void AddWheelTouches(std::vector<Touch>& touches);

    std::vector<Contact> _contacts;
    struct KeyEvent {
        std::string name;
        bool down;
    };
    std::vector<KeyEvent> _keys;
    glm::vec2 _mouse{0.0f};
    bool _pinch = false;
    glm::vec2 _screen{1.0f};
    // The primary pointer: who holds it, where it is, what it did since the last Apply.
    std::optional<std::int64_t> _pointerSource;
    glm::vec2 _pointer{0.0f};
    bool _pointerMoved = false, _pressed = false, _released = false;
    // The wheel's pinch: notches turned since the last Apply; the two touches of the
    // last frame, still to be lifted.
    float _wheel = 0.0f;
    std::vector<glm::vec2> _wheelFingers;
};

} // namespace platform::sdl
