#pragma once

#include <string>

namespace platform {
class Scene;
} // namespace platform

namespace platform::sdl {

class DeviceInput;
class Window;

// What the window asked of the loop while its events were handled.
struct PumpResult {
    bool quit = false;   // the window was closed
    bool redraw = false; // the window's picture was lost (uncovered, restored, resized)
};

// Drains SDL's event queue between frames. Pointer, touch and key events go to the
// DeviceInput; application events go to the scene at once, as they happen:
//   focus lost / gained        SendApplicationFocus(false / true), Application::isFocused;
//   minimised / restored, a    SendApplicationPause(true / false), Application::isPaused,
//   phone's background, focus  and the sound suspended: a desktop window out of focus
//   lost / gained              pauses and mutes as a phone in the background does
// The mouse wheel and Ctrl held with the mouse pinch (see DeviceInput).
// F11 toggles full screen. Keys reach the game by name: letters "A".."Z", digits
// "0".."9", "F1".."F12", "Space", "Return", "Escape", "Tab", "Backspace", "Delete",
// "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "LeftShift", "RightShift",
// "LeftControl", "RightControl", "LeftAlt", "RightAlt"; others by SDL's name.
class EventPump {
public:
    EventPump(Window& window, DeviceInput& device) : _window(window), _device(device) {}
    PumpResult Poll(Scene& scene);
    // While paused: sleeps until an event arrives, at most `milliseconds`.
    void Wait(int milliseconds);

private:
    void UpdatePause(Scene& scene);
    void SetFocused(Scene& scene, bool focused);

    Window& _window;
    DeviceInput& _device;
    bool _pausedByWindow = false;
    bool _minimised = false;   // or a phone's background
    bool _unfocused = false;
};

} // namespace platform::sdl
