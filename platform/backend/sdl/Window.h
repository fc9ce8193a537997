#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/backend/sdl/RenderQuality.h"

struct SDL_Window;

namespace platform::sdl {

// The desktop window and its OpenGL 3.3 core context (depth, stencil, 4x
// multisampling where the display offers it and the quality is high). Opening it starts SDL's video; the
// last window to close stops it, so a headless run never touches SDL.
class Window {
public:
    enum class Vsync { On, Off, Adaptive }; // adaptive: late frames tear instead of waiting; falls back to on

    struct Options {
        glm::ivec2 size{540, 960};             // points, shrunk to fit the display with its proportions kept
        std::optional<glm::ivec2> position;     // top-left on the desktop; none: centred. Ignored when off-screen
        bool fullscreen = false;
        Vsync vsync = Vsync::On;
        RenderQuality quality = RenderQuality::Auto;
        std::string title = "Tidy Room";
    };

    // Nothing, with a message fit for the user, when there is no display or no
    // OpenGL 3.3.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    static std::unique_ptr<Window> Open(glm::ivec2 size, const std::string& title, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 size() const;         // points, as mouse events count
    glm::ivec2 drawableSize() const; // pixels, as the framebuffer and the scene count
    bool vsync() const { return _vsync; }
    Vsync vsyncMode() const { return _vsyncMode; }
    int samples() const { return _samples; }
    RenderQuality quality() const { return _quality; } // low or high: auto is settled on opening
    glm::ivec2 position() const;     // top-left on the desktop, points
    bool fullscreen() const;
    void ToggleFullscreen();
    // The window's icon, straight-alpha RGBA rows from the top; nothing on failure.
    void SetIcon(int width, int height, const unsigned char* rgba);
    void Swap();

private:
    Window() = default;
    bool Create(const std::string& title, glm::ivec2 at, glm::ivec2 size, unsigned flags, bool multisample);
    void Destroy();
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
    Vsync _vsyncMode = Vsync::Off; // the mode in force
    int _samples = 0;
    RenderQuality _quality = RenderQuality::High;
};

} // namespace platform::sdl
