#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/input/InputDriver.h"
#include "platform/input/InputScript.h"

namespace platform {

class Scene;
namespace sdl {
class Window;
struct PreparedFont;
} // namespace sdl

// Runs a scene in a desktop window: real frame times, mouse, touch and keys from the
// device, the scene drawn with OpenGL in every frame where something on screen
// changed (a still frame is neither drawn nor swapped; the loop keeps its pace). The window is portrait,
// resizable, high-DPI aware (the scene counts drawable pixels) and synchronised to
// the display; F11 toggles full screen, F12 writes the screen to "Screen.png" in the
// screenshot folder ("Screen-2.png" and on when that is taken: never over an earlier one).
//
// The run ends when the window is closed, the game calls Application::Quit, a
// scripted quit comes, at the frame or time limit, or (with neither limit) when the
// input script is done; then the scene gets its quit
// events (the quit save happens). An input script plays as in a headless run, on the
// loop's real clock, and the device's pointer waits while the script holds it.
class SdlBackend {
public:
    struct Settings {
        glm::ivec2 windowSize{540, 960};    // points; the drawable has more pixels on high-DPI screens
        std::optional<std::int64_t> frames; // stop after this many frames
        std::optional<double> seconds;      // stop after this much game time
        const InputScript* script = nullptr;
        InputDriver* driver = nullptr;      // plays after the script each frame; its end ends a run without limits
        std::string screenshot;             // PNG of the last frame, written at exit; empty for none
        float maxFrameTime = 0.1f;          // seconds; a stall (a dragged window, a breakpoint) counts as this
        std::string title = "Tidy Room";
        std::filesystem::path contentDir = "content"; // pictures are read from its images/ folder
        std::optional<glm::ivec2> windowPosition;    // top-left on the desktop; none: centred
        bool fullscreen = false;
        std::string vsync = "on";                     // on, off or adaptive
        std::string icon = "app-icon";                // the window's icon, a picture in images/; empty: none
        std::filesystem::path screenshotDir = ".";    // where F12 writes
        std::string quality = "auto";                 // low, high or auto (low on a software renderer)
        // Low quality: each frame drawn in part is drawn again in full and compared; a
        // difference is logged, its two pictures go to screenshotDir, and the run fails.
        bool checkRedraw = false;
    };

    // The window as it was left, for the next start to open it so (size and position
    // of the window itself, also while it was in full screen).
    struct WindowState {
        glm::ivec2 size{540, 960};
        std::optional<glm::ivec2> position;
        bool fullscreen = false;
        std::string vsync = "on";
    };

    explicit SdlBackend(Settings settings);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window before the run, so that it can open while other work goes on
    // (it touches no scene); false when it cannot, with `error` saying why. Run opens
    // it itself when this was not called.
    bool Open();
    // Reads the interface font and bakes the glyphs of the texts `scene` shows now,
    // for the first frame to find them ready. It needs no window, and may run on
    // another thread while Open does (each touches only its own part); before Run.
    void PrepareText(const Scene& scene);

    // 0 when the run ended normally; 1 when no window could be opened (no display, no
    // OpenGL 3.3) or the screenshot could not be written; 2 when the script named an
    // unknown target. `error` then says why, in one line for the user.
    int Run(Scene& scene);
    const std::string& error() const { return _error; }
    std::int64_t framesRun() const { return _frames; }
    std::int64_t framesDrawn() const { return _drawn; } // of framesRun: the others showed nothing new
    const WindowState& windowState() const { return _windowState; }

    // The first free name for a screenshot in `folder`: "Screen.png", else "Screen-2.png", ...
    static std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

    // "540x960" -> {540, 960}; nothing for anything else.
    static std::optional<glm::ivec2> ParseWindowSize(std::string_view text);

private:
    Settings _settings;
    std::unique_ptr<sdl::Window> _window;
    std::unique_ptr<sdl::PreparedFont> _font; // from PrepareText, for the renderer
    std::string _error;
    std::int64_t _frames = 0;
    std::int64_t _drawn = 0;
    WindowState _windowState;
};

} // namespace platform
