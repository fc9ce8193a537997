#include "platform/backend/sdl/Window.h"

#include <algorithm>
#include <optional>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/backend/sdl/GlDriverWarmUp.h"
#include "platform/backend/sdl/HeapWarmUp.h"
#include "platform/core/Log.h"

namespace platform::sdl {
namespace {

// Shrinks a window that would not fit on the display (a tall portrait window on a
// laptop), keeping its proportions.
glm::ivec2 FitToDisplay(glm::ivec2 size) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
    const float room = 0.92f; // title bar and borders
    const float scale = std::min({1.0f, room * static_cast<float>(usable.w) / static_cast<float>(size.x),
                                  room * static_cast<float>(usable.h) / static_cast<float>(size.y)});
    return glm::max(glm::ivec2(glm::vec2(size) * scale), glm::ivec2(64));
}

// SDL falls back to drivers that show nothing when no real display answers: an
// invisible window would run until killed. They count only when SDL_VIDEODRIVER
// names one on purpose (tests, capture runs).
bool IsDisplayless(const std::string& driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

bool DriverChosenOnPurpose() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    return chosen && *chosen;
}

// Wayland finds its socket through XDG_RUNTIME_DIR unless WAYLAND_DISPLAY is a full
// path; without either it cannot connect, and trying only prints libwayland's error.
bool WaylandReachable() {
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    return (runtime && *runtime) || (display && display[0] == '/');
}

// The video subsystem on the first real driver that opens, in SDL's own order.
bool InitRealVideo(std::string& error) {
    error = "no video driver";
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (IsDisplayless(driver) || (driver == "wayland" && !WaylandReachable())) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        const bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (opened) return true;
        error = driver + ": " + SDL_GetError();
    }
    return false;
}

// A remembered position counts only while some display still shows the window's
// middle (a monitor may have been unplugged since).
bool OnSomeDisplay(glm::ivec2 position, glm::ivec2 size) {
    const SDL_Point middle{position.x + size.x / 2, position.y + size.y / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return true;
    }
    return false;
}

} // namespace

std::unique_ptr<Window> Window::Open(glm::ivec2 size, const std::string& title, std::string& error) {
    Options options;
    options.size = size;
    options.title = title;
    options.quality = RenderQuality::High;
    return Open(options, error);
}

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    const glm::ivec2 size = options.size;
    const std::string& title = options.title;
    // Touch and mouse events stay apart; DeviceInput makes the mouse a touch itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A driver named on purpose (the offscreen one of tests and captures) may itself
    // draw through the display-less EGL display, which the warm-up lets go at the end.
    std::optional<GlDriverWarmUp> warmUp;
    std::optional<HeapWarmUp> heap;
    if (!DriverChosenOnPurpose()) {
        // SDL's events start first: they try the session bus and, where there is none,
        // unload its library again. Unloading waits while any library is being loaded:
        // once the warm-up has begun, it would wait for the whole driver.
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        // What opening the window and the first frames allocate here: about 40 MB, and
        // 16 bytes a pixel more. Its thread starts first: starting a thread waits while
        // a library is being loaded, as the driver's warm-up does at once.
        heap.emplace((std::size_t{40} << 20) + std::size_t{16} * static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
        warmUp.emplace();
    }
    std::string why;
    const bool opened = DriverChosenOnPurpose() ? SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0
                                                : InitRealVideo(why);
    if (!opened) {
        error = "no display (" + (why.empty() ? std::string(SDL_GetError()) : why) + "); run with --headless";
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    const glm::ivec2 fitted = FitToDisplay(glm::max(size, glm::ivec2(64)));
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.position && OnSomeDisplay(*options.position, fitted)) {
        x = options.position->x;
        y = options.position->y;
    }
    // Auto opens a plain, hidden window first to ask who renders: a software
    // renderer keeps it (multisampling would cost it ten times a bare frame), a GPU
    // gets the multisampled window instead.
    const bool probe = options.quality == RenderQuality::Auto;
    const bool multisample = options.quality == RenderQuality::High;
    w->Create(title, {x, y}, fitted, probe ? flags | SDL_WINDOW_HIDDEN : flags, multisample);
    w->_quality = multisample ? RenderQuality::High : RenderQuality::Low;
    if (probe && w->_context) {
        SDL_GL_MakeCurrent(w->_window, w->_context);
        const GLubyte* renderer = glGetString(GL_RENDERER);
        if (renderer && IsSoftwareRenderer(reinterpret_cast<const char*>(renderer))) {
            SDL_ShowWindow(w->_window);
        } else {
            w->Destroy();
            w->Create(title, {x, y}, fitted, flags, true);
            w->_quality = RenderQuality::High;
        }
    }
    if (warmUp) warmUp->Finish(); // the window's context holds the driver now, if it opened
    if (!w->_context) {
        error = std::string("no OpenGL 3.3 window (") + SDL_GetError() + "); run with --headless";
        return nullptr; // the destructor stops SDL's video again
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    w->_vsyncMode = Window::Vsync::Off;
    if (options.vsync == Window::Vsync::Adaptive && SDL_GL_SetSwapInterval(-1) == 0) w->_vsyncMode = Window::Vsync::Adaptive;
    else if (options.vsync != Window::Vsync::Off && SDL_GL_SetSwapInterval(1) == 0) w->_vsyncMode = Window::Vsync::On;
    else SDL_GL_SetSwapInterval(0);
    w->_vsync = w->_vsyncMode != Window::Vsync::Off;
    if (epoxy_gl_version() < 33) {
        error = "the display's OpenGL is older than 3.3; run with --headless";
        return nullptr;
    }
    if (heap) heap->Finish();
    const glm::ivec2 points = w->size(), pixels = w->drawableSize();
    Log::Info("window: " + std::to_string(points.x) + "x" + std::to_string(points.y) + " (" + std::to_string(pixels.x) +
              "x" + std::to_string(pixels.y) + " pixels), " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              (w->_samples > 0 ? std::to_string(w->_samples) + "x multisampling" : "no multisampling") + ", " +
              RenderQualityName(w->_quality) + " quality" +
              (w->_vsyncMode == Window::Vsync::Adaptive ? ", adaptive vsync" : w->_vsync ? "" : ", no vsync"));
    return w;
}

bool Window::Create(const std::string& title, glm::ivec2 at, glm::ivec2 size, unsigned flags, bool multisample) {
    // Multisampled first; some displays (virtual ones) have no such visual.
    for (int samples : {multisample ? 4 : 0, 0}) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        _window = SDL_CreateWindow(title.c_str(), at.x, at.y, size.x, size.y, flags);
        if (!_window) continue;
        _context = SDL_GL_CreateContext(_window);
        if (_context) {
            _samples = samples;
            return true;
        }
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    return false;
}

void Window::Destroy() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
    _samples = 0;
}

Window::~Window() {
    Destroy();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

glm::ivec2 Window::position() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(_window, &x, &y);
    return {x, y};
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetIcon(int width, int height, const unsigned char* rgba) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
}

void Window::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

} // namespace platform::sdl
