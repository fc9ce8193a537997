#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace platform::sdl {

// The desktop window and its OpenGL 3.3 core context (depth, stencil, 4x
// multisampling where the display offers it). Opening it starts SDL's video; the
// last window to close stops it, so a headless run never touches SDL.
class Window {
public:
    // `size` in screen points, shrunk to fit the display with its proportions kept.
    // Nothing, with a message fit for the user, when there is no display or no
    // OpenGL 3.3.
    static std::unique_ptr<Window> Open(glm::ivec2 size, const std::string& title, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 size() const;         // points, as mouse events count
    glm::ivec2 drawableSize() const; // pixels, as the framebuffer and the scene count
    bool vsync() const { return _vsync; }
    int samples() const { return _samples; }
    void ToggleFullscreen();
    void Swap();

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
    int _samples = 0;
};

} // namespace platform::sdl
