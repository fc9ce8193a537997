/*
 * Drains the SDL event queue. Mouse, finger, wheel and key events go to the device input, with
 * positions turned into drawable pixels; they gather there until DeviceInput::Apply runs. Window
 * and app events become the quit and redraw flags of the result, or a change of focus or pause.
 * Being minimised and being unfocused are kept as separate flags, which UpdatePause merges into
 * one state and passes on when that state flips.
 */
#include "platform/backend/sdl/EventPump.h"

#include <SDL.h>

#include "platform/backend/sdl/DeviceInput.h"
#include "platform/backend/sdl/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform::sdl {
namespace {

// Letters and digits have consecutive SDL key codes, as do F1 to F12, so an offset gives the name:
// SDLK_F5 - SDLK_F1 + 1 is 5, hence "F5". Key-down and key-up both use this function, so a release
// carries the same name as its press.
std::string KeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        std::string name = "F"; // appended, not "F" + ...: g++ 12 at -O3 warns wrongly on that
        name += std::to_string(key - SDLK_F1 + 1);
        return name;
    }
    switch (key) {
        case SDLK_SPACE: return "Space";
        case SDLK_RETURN: return "Return";
        case SDLK_ESCAPE: return "Escape";
        case SDLK_TAB: return "Tab";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_DELETE: return "Delete";
        case SDLK_LEFT: return "LeftArrow";
        case SDLK_RIGHT: return "RightArrow";
        case SDLK_UP: return "UpArrow";
        case SDLK_DOWN: return "DownArrow";
        case SDLK_LSHIFT: return "LeftShift";
        case SDLK_RSHIFT: return "RightShift";
        case SDLK_LCTRL: return "LeftControl";
        case SDLK_RCTRL: return "RightControl";
        case SDLK_LALT: return "LeftAlt";
        case SDLK_RALT: return "RightAlt";
        default: return SDL_GetKeyName(key);
    }
}

} // namespace

PumpResult EventPump::Poll(Scene& scene) {
    PumpResult result;
    // Sizes are read once, before the queue is drained, so one call converts all its positions
    // with the same scale.
    const glm::vec2 points(_window.size());
    const glm::vec2 pixels(_window.drawableSize());
    // Window points (origin top-left) to drawable pixels (origin bottom-left), at the
    // centre of the point.
    auto toPixels = [&](int x, int y) {
        // With a window of 800 by 600 points and 1600 by 1200 pixels the scale is 2, and point (0,
        // 0) lands on (1, 1199). The floor of 1 prevents a division by zero when the window has no
        // size.
        const glm::vec2 scale = pixels / glm::max(points, glm::vec2(1.0f));
        return glm::vec2((static_cast<float>(x) + 0.5f) * scale.x, pixels.y - (static_cast<float>(y) + 0.5f) * scale.y);
    };
    // SDL gives finger positions as fractions of the window from the top-left, so only y is
    // flipped: 0.25 on a height of 1200 becomes 900.
    auto fingerToPixels = [&](float x, float y) { return glm::vec2(x * pixels.x, (1.0f - y) * pixels.y); };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: result.quit = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: result.quit = true; break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: result.redraw = true; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(scene, true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(scene, false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: _minimised = true; UpdatePause(scene); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED: _minimised = false; result.redraw = true; UpdatePause(scene); break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: _minimised = true; UpdatePause(scene); break;
            case SDL_APP_DIDENTERFOREGROUND: _minimised = false; UpdatePause(scene); break;
            case SDL_KEYDOWN:
                // Placed ahead of the repeat check, so repeats from a held Ctrl also refresh the
                // screen size used for mirroring.
                if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL) _device.SetPinch(true, pixels);
                // SDL repeats key-down events while a key is held; passing them on would look like
                // fresh presses.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) _window.ToggleFullscreen();
                _device.KeyDown(KeyName(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL)
                    _device.SetPinch((SDL_GetModState() & KMOD_CTRL) != 0, pixels);
                _device.KeyUp(KeyName(e.key.keysym.sym));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also send mouse events made from touches. Those are dropped here and
                // below, as the finger events already report the same contact.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                _device.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, toPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                _device.MouseMove(toPixels(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float notches = static_cast<float>(e.wheel.y);
                // In flipped mode SDL reports the wheel with its sign reversed; negating it keeps
                // positive meaning away from the player.
                _device.Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
                break;
            }
            case SDL_FINGERDOWN: _device.FingerDown(e.tfinger.fingerId, fingerToPixels(e.tfinger.x, e.tfinger.y)); break;
            case SDL_FINGERMOTION: _device.FingerMove(e.tfinger.fingerId, fingerToPixels(e.tfinger.x, e.tfinger.y)); break;
            case SDL_FINGERUP: _device.FingerUp(e.tfinger.fingerId, fingerToPixels(e.tfinger.x, e.tfinger.y)); break;
            default: break;
        }
    }
    return result;
}

// With a null event SDL leaves what it finds in the queue, so a later Poll still handles it.
void EventPump::Wait(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void EventPump::UpdatePause(Scene& scene) {
    const bool paused = _minimised || _unfocused;
    // Minimising a window that has already lost focus changes nothing here, and restoring it while
    // still unfocused keeps the pause. Without this return, the scene would be told of the same
    // state twice.
    if (paused == _pausedByWindow) return;
    _pausedByWindow = paused;
    // The flag and the audio are switched before the scene is told, so its pause handlers already
    // see the new state.
    Application::isPaused = paused;
    scene.System<AudioSystem>().SetSuspended(paused);
    scene.SendApplicationPause(paused);
    Log::Info(paused ? "window: paused" : "window: resumed");
}

void EventPump::SetFocused(Scene& scene, bool focused) {
    _unfocused = !focused;
    // Focus is announced when it differs from the application's flag, and ahead of any pause
    // change. UpdatePause runs either way, because _unfocused may have changed even when that flag
    // did not.
    if (focused != Application::isFocused) {
        Application::isFocused = focused;
        scene.SendApplicationFocus(focused);
    }
    UpdatePause(scene);
}

} // namespace platform::sdl
