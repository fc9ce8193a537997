#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <SDL.h>

#include "platform/backend/sdl/DeviceInput.h"
#include "platform/backend/sdl/EventPump.h"
#include "platform/backend/sdl/PictureFiles.h"
#include "platform/backend/sdl/PreparedFont.h"
#include "platform/backend/sdl/RedrawCheck.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/backend/sdl/Window.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptPlayer.h"

namespace platform {
namespace {

constexpr float kFirstFrame = 1.0f / 60.0f;

bool Capture(const sdl::Window& window, const std::string& path, std::string& error) {
    const glm::ivec2 size = window.drawableSize();
    return sdl::WritePng(path, size, sdl::ReadFramebuffer(size), error);
}

sdl::Window::Vsync ToVsync(const std::string& name) {
    if (name == "off") return sdl::Window::Vsync::Off;
    if (name == "adaptive") return sdl::Window::Vsync::Adaptive;
    return sdl::Window::Vsync::On;
}

std::string VsyncName(sdl::Window::Vsync mode) {
    switch (mode) {
        case sdl::Window::Vsync::Off: return "off";
        case sdl::Window::Vsync::Adaptive: return "adaptive";
        case sdl::Window::Vsync::On: break;
    }
    return "on";
}

void SetIcon(sdl::Window& window, const std::filesystem::path& images, const std::string& name) {
    if (name.empty()) return;
    std::string why;
    const std::optional<sdl::Bitmap> icon = sdl::PictureFiles(images).Load(name, why);
    if (!icon || icon->kind != sdl::Bitmap::Kind::Rgba) {
        Log::Warning("window: no icon (" + (why.empty() ? std::string("not a colour picture") : why) + ")");
        return;
    }
    // Bitmaps run bottom to top, as OpenGL reads them; SDL wants the top row first.
    std::vector<unsigned char> rows(icon->pixels.size());
    const std::size_t stride = static_cast<std::size_t>(icon->width) * 4;
    for (int y = 0; y < icon->height; ++y)
        std::copy_n(icon->pixels.data() + static_cast<std::size_t>(icon->height - 1 - y) * stride, stride,
                    rows.data() + static_cast<std::size_t>(y) * stride);
    window.SetIcon(icon->width, icon->height, rows.data());
}

// The redraw check's verdict at the end of a run; false when a frame differed (its
// two pictures are written beside the screenshots).
bool ReportRedrawCheck(const sdl::RedrawCheck& check, const std::filesystem::path& folder) {
    if (check.framesDiffering() == 0) {
        Log::Info("redraw check: " + std::to_string(check.framesChecked()) +
                  " frames drawn in part, each as a full redraw draws it");
        return true;
    }
    const sdl::RedrawCheck::Mismatch& first = *check.first();
    Log::Error("redraw check: " + std::to_string(check.framesDiffering()) + " of " +
               std::to_string(check.framesChecked()) + " frames drawn in part differ from a full redraw, the first frame " +
               std::to_string(first.frame));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string stem = "redraw-" + std::to_string(first.frame);
    for (const auto& [name, pixels] : {std::pair{"-partial.png", &first.partial}, std::pair{"-full.png", &first.full}}) {
        const std::filesystem::path path = folder / (stem + name);
        std::string why;
        if (sdl::WritePng(path.string(), first.size, *pixels, why)) Log::Info("redraw check: " + path.string());
        else Log::Error("redraw check: " + why);
    }
    return false;
}

} // namespace

std::filesystem::path SdlBackend::NextScreenshotPath(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path path = folder / "Screen.png";
    for (int n = 2; std::filesystem::exists(path, ec); ++n) path = folder / ("Screen-" + std::to_string(n) + ".png");
    return path;
}

SdlBackend::SdlBackend(Settings settings) : _settings(std::move(settings)) {}
SdlBackend::~SdlBackend() = default;

std::optional<glm::ivec2> SdlBackend::ParseWindowSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    auto rw = std::from_chars(text.data(), text.data() + x, w);
    auto rh = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (rw.ec != std::errc() || rw.ptr != text.data() + x || rh.ec != std::errc() || rh.ptr != text.data() + text.size())
        return std::nullopt;
    if (w <= 0 || h <= 0) return std::nullopt;
    return glm::ivec2(w, h);
}

bool SdlBackend::Open() {
    if (_window) return true;
    sdl::Window::Options options;
    options.size = _settings.windowSize;
    options.position = _settings.windowPosition;
    options.fullscreen = _settings.fullscreen;
    options.vsync = ToVsync(_settings.vsync);
    options.title = _settings.title;
    options.quality = sdl::ParseRenderQuality(_settings.quality).value_or(sdl::RenderQuality::Auto);
    _window = sdl::Window::Open(options, _error);
    if (!_window) return false;
    SetIcon(*_window, _settings.contentDir / "images", _settings.icon);
    return true;
}

void SdlBackend::PrepareText(const Scene& scene) {
    auto font = std::make_unique<sdl::PreparedFont>();
    font->Load();
    font->BakeTextsOf(scene);
    _font = std::move(font);
}

int SdlBackend::Run(Scene& scene) {
    if (!Open()) return 1;
    // The window goes with the run: its destructor stops SDL's video.
    const std::unique_ptr<sdl::Window> window = std::move(_window);
    _windowState.size = _settings.windowSize;
    _windowState.position = _settings.windowPosition;
    sdl::SceneRenderer renderer(scene, _settings.contentDir / "images");
    const bool initialised = renderer.Init(_error, _font.get());
    _font.reset();
    if (!initialised) return 1;
    renderer.SetQuality(window->quality() == sdl::RenderQuality::High);
    if (_settings.checkRedraw) {
        if (window->quality() == sdl::RenderQuality::High)
            Log::Warning("redraw check: high quality draws every frame in full; nothing to check");
        renderer.CheckRedraw();
    }
    scene.AddSystem(&renderer);

    sdl::DeviceInput device;
    sdl::EventPump pump(*window, device);
    std::optional<ScriptPlayer> player;
    if (_settings.script) player.emplace(*_settings.script);

    int code = 0;
    bool roomShown = false;
    double clock = 0.0;     // loop time, on while paused: the script's clock
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = 0;
    while (true) {
        // --- limits --------------------------------------------------------------
        if (_settings.frames && _frames >= *_settings.frames) break;
        // Loop frames and loop time, paused or not: a run paused for good still ends.
        if (_settings.seconds && clock + 1e-9 >= *_settings.seconds) break;
        // A script without a limit is a recorded session: it ends when the script does,
        // one frame after its last command, as in a headless run.
        if (player && !_settings.frames && !_settings.seconds && _frames > 0 && player->Finished(clock) &&
            clock > player->waitUntil() + 1e-9)
            break;
        InputDriver* driver = _settings.driver;
        if (driver && !_settings.frames && !_settings.seconds && driver->Finished()) break;

        // --- events: device input gathered, application events sent ------------
        const sdl::PumpResult events = pump.Poll(scene);
        if (events.quit || Application::quitRequested) break;
        if (events.redraw) renderer.Invalidate();

        // --- frame time: real, cut short after a stall -----------------------------
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = last == 0 ? kFirstFrame
                                   : std::clamp(static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency)),
                                                0.0f, _settings.maxFrameTime);
        last = now;

        // --- input: the device, then the script over it ----------------------------
        const glm::ivec2 drawable = window->drawableSize();
        scene.input.SetScreenSize(glm::vec2(drawable));
        renderer.SetViewport(drawable);
        device.Apply(scene.input, (!player || !player->holdsPointer()) && (!driver || !driver->holdsPointer()));
        if (player && !player->BeforeFrame(scene, clock, dt)) {
            _error = player->error();
            code = 2;
            break;
        }
        if (driver && !driver->BeforeFrame(scene, clock, dt)) {
            _error = driver->error();
            code = 2;
            break;
        }
        if (player && player->quit()) break;
        clock += static_cast<double>(dt);
        ++_frames;
        // F12, pressed or scripted, keeps this frame as it is drawn.
        const bool screenshot = scene.input.GetKeyDown("F12");

        if (Application::isPaused) {
            pump.Wait(100); // minimised: nothing to draw, nothing to burn
            continue;
        }

        // --- the frame: the scene draws itself in its render phase ----------------
        scene.Tick(dt);
        if (!scene.startError().empty()) {
            _error = scene.startError();
            code = 2;
            break;
        }
        // A frame showing nothing new leaves the window's picture as it is, unless
        // it is to be kept: the back buffer holds nothing since the last swap.
        bool drew = renderer.drewLastFrame();
        if (screenshot && !drew) {
            renderer.Draw();
            drew = true;
        }
        if (drew) ++_drawn;
        if (screenshot) {
            std::string why;
            std::error_code ec;
            std::filesystem::create_directories(_settings.screenshotDir, ec);
            const std::filesystem::path path = NextScreenshotPath(_settings.screenshotDir);
            if (Capture(*window, path.string(), why)) Log::Info("screenshot: " + path.filename().string());
            else Log::Error("screenshot: " + why);
        }
        if (!window->fullscreen()) {
            // Full screen reports the display's size: remember the window's own.
            _windowState.size = window->size();
            _windowState.position = window->position();
        }
        if (drew) {
            window->Swap();
            // The start-up benchmark waits for the second line: the room is in the picture.
            if (_drawn == 1) Log::Debug("window: first frame drawn");
            if (!roomShown && renderer.meshesDrawn() > 0) {
                roomShown = true;
                Log::Debug("window: first frame with meshes drawn");
            }
        }
        if ((!window->vsync() || !drew) && !renderer.beforeFirstPicture()) {
            // Without a display's pace (or a swap to wait for), keep to about sixty
            // frames a second.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            if (spent < kFirstFrame) SDL_Delay(static_cast<Uint32>((kFirstFrame - spent) * 1000.0));
        }
    }

    if (code == 0 && !_settings.screenshot.empty()) {
        // The back buffer is gone after the swap: draw the last frame again. The
        // renderer reads the scene only, so this is the same picture.
        renderer.Draw();
        std::string why;
        if (!Capture(*window, _settings.screenshot, why)) {
            _error = why;
            code = 1;
        }
    }
    if (const sdl::RedrawCheck* check = renderer.redrawCheck())
        if (!ReportRedrawCheck(*check, _settings.screenshotDir) && code == 0) code = 1;
    _windowState.fullscreen = window->fullscreen();
    // The player's choice, not the mode in force: a display that refused vsync today
    // may offer it tomorrow.
    _windowState.vsync = VsyncName(ToVsync(_settings.vsync));
    scene.RemoveSystem(&renderer);
    if (code != 2) scene.SendApplicationQuit();
    return code;
}

} // namespace platform
