/*
 * Carries one run of the program from its options to its exit code. Run sets up the log, the
 * store, the game types and the services in that order, then branches: a window run goes to
 * RunWindowed, while content checks, icon rendering, monkey runs and headless runs load the
 * content first and go on from there. The branches share the scene and the content loader held as
 * members. The script and the autoplay driver live on the stack of the method that runs the loop.
 * A game run that succeeds ends in Finish, which writes the dump if one is asked for.
 */
#include "app/Game.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>
#include <thread>

#include "Core/DevTools/FrameRateDisplay.h"
#include "Core/Registration/RegisterGameTypes.h"
#include "app/Autoplay.h"
#include "app/ContentCheck.h"
#include "app/ItemIcons.h"
#include "app/LogSetup.h"
#include "app/MonkeyLoop.h"
#include "app/Services.h"
#include "app/StateDump.h"
#include "app/StoreVersion.h"
#include "app/UserPaths.h"
#include "app/WindowSettingsFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputScript.h"
#include "platform/store/KeyValueStore.h"

namespace app {
namespace {

// Any name but the two phones counts as Desktop; nothing is refused here.
platform::RuntimePlatform ToPlatform(const std::string& name) {
    if (name == "android") return platform::RuntimePlatform::Android;
    if (name == "ios") return platform::RuntimePlatform::IPhonePlayer;
    return platform::RuntimePlatform::Desktop;
}

// Any name other than "won" means NextLevel, an empty one included.
Autoplay::Stop ToAutoplayStop(const std::string& name) {
    return name == "won" ? Autoplay::Stop::WonRoom : Autoplay::Stop::NextLevel;
}

} // namespace

Game::Game(Options options) : _options(std::move(options)) {}
Game::~Game() {
    // The scene (with its store) goes before the content its objects came from.
    _scene.reset();
}

int Game::Run() {
    // The scene is made before the log because the log's clock reads the scene's time for its
    // lines.
    _scene = std::make_unique<platform::Scene>();
    LogSetup::Settings logSettings;
    logSettings.file = _options.log;
    logSettings.lastRunFile = UserPaths::StateHome() / "last-run.log";
    logSettings.console = LogSetup::ConsoleLevel(_options.verbose, _options.quiet);
    // A local of Run, so its sink is removed on each way out, before the destructor lets go of the
    // scene that the clock reads.
    LogSetup log(logSettings, [this] { return _scene ? _scene->time.time : 0.0; });
    if (!log.ok()) return 2;

    platform::Application::platform = ToPlatform(_options.platform);
    // Seeded before the content is loaded, so that draws made from then on follow the seed.
    _scene->random.Seed(_options.seed);

    const std::string storePath = _options.store.empty() ? platform::KeyValueStore::DefaultPath().string() : _options.store;
    if (!_scene->System<platform::KeyValueStore>().Open(storePath)) {
        std::fprintf(stderr, "tidyroom: cannot open the store %s\n", storePath.c_str());
        return 1;
    }
    // When the guard answers true, the services below are given ":memory:" in place of the store's
    // path.
    const bool storeKept = StoreVersion::Guard(_scene->System<platform::KeyValueStore>(), TIDYROOM_VERSION);

    // Must come before LoadContent, which builds the scene from content that names these types.
    Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
    _content = std::make_unique<platform::ContentLoader>(UserPaths::ContentDirectory(_options.content));
    platform::Log::Info("run: " + std::string(_options.headless ? "headless" : "window") + ", platform " +
                        _options.platform + ", store " + storePath + ", content " + _content->Directory().string());
    std::string servicesError;
    if (!SetUpServices(*_scene, _options, _content->Directory(), storeKept ? ":memory:" : storePath, servicesError)) {
        std::fprintf(stderr, "tidyroom: bad content: %s\n", servicesError.c_str());
        return 2;
    }
    // A window run loads its content while the window opens: each takes about as long
    // as the other, and neither needs the other.
    if (!_options.headless && !_options.checkContent && _options.renderIcons.empty() && !_options.monkey)
        return RunWindowed();
    if (const int code = LoadContent()) return code;

    // Problems go to standard output, one per line, and make the exit code 2. The audio device is
    // not started for this, nor for the icons.
    if (_options.checkContent) {
        const std::vector<std::string> problems = ContentCheck::Run(*_scene);
        for (const std::string& line : problems) std::printf("%s\n", line.c_str());
        if (problems.empty()) std::printf("content: every level looks playable\n");
        return problems.empty() ? 0 : 2;
    }
    if (!_options.renderIcons.empty())
        return RenderItemIcons(*_scene, _options.renderIcons, _content->Directory() / "images");

    StartDevices();
    if (_options.monkey) {
        // The dump is written only after a monkey run that ended with 0, and a dump that fails
        // turns that 0 into 1. Any other code is passed on unchanged.
        const int code = RunMonkey(*_scene, *_options.monkey, _options.seed);
        return code == 0 && !Finish() ? 1 : code;
    }
    return RunHeadless();
}

// Bad content shows up in two ways: a ContentError thrown by the loader, or a start error kept by
// the scene. Both are printed and give 2. Other exceptions pass to the caller, which matters in
// RunWindowed, where this runs on a second thread.
int Game::LoadContent() {
    try {
        if (_options.devtool.empty()) _content->LoadScene(*_scene);
        else _content->LoadScene(*_scene, "devtools/" + _options.devtool + ".json");
    } catch (const platform::ContentError& e) {
        std::fprintf(stderr, "tidyroom: bad content: %s\n", e.what());
        return 2;
    }
    if (!_scene->startError().empty()) {
        std::fprintf(stderr, "tidyroom: %s\n", _scene->startError().c_str());
        return 2;
    }
    return 0;
}

void Game::StartDevices() {
    // The counter is always there in the window, for F3; headless only when asked for.
    if (_options.showFps || !_options.headless) Core::DevTools::FrameRateDisplay::Create(*_scene, _options.showFps);

    // Headless runs hear nothing: their audio device only keeps time.
    _scene->System<platform::AudioSystem>().UseDevice(
        platform::MakeDefaultDevice(_options.headless, _content->Directory()));
}

// No script at all is a success and leaves the optional empty, so callers must test it before use.
// The refusal is handed back, not printed, because a window run has to report bad content first.
bool Game::LoadScript(std::optional<platform::InputScript>& script, std::string& refusal) {
    if (_options.script.empty()) return true;
    std::string error;
    script = platform::InputScript::Load(_options.script, error);
    if (script) return true;
    refusal = "tidyroom: bad script: " + error + "\n";
    return false;
}

// Works in three stages: gather the settings from the arguments and the remembered file, open the
// window while the content loads, then run the loop and save the window's state.
int Game::RunWindowed() {
    // Scripted runs are reproducible: they neither use nor change the remembered window.
    // Capture runs (--screenshot) use it but leave it as it was.
    const bool remember = _options.script.empty();
    const bool keep = remember && _options.screenshot.empty();
    const WindowSettingsFile file(UserPaths::ConfigHome() / "settings.json");
    const WindowSettings remembered = remember ? file.Load() : WindowSettings{};

    glm::ivec2 windowSize = remembered.size.value_or(glm::ivec2(540, 960));
    std::string refusal; // of the arguments; bad content is reported first
    if (!_options.window.empty()) {
        const auto size = platform::SdlBackend::ParseWindowSize(_options.window);
        if (size) windowSize = *size;
        else refusal = "tidyroom: --window takes WIDTHxHEIGHT, for example 540x960\n";
    }
    std::optional<platform::InputScript> script;
    // Skipped after a bad window size, so only the first refusal is kept.
    if (refusal.empty()) LoadScript(script, refusal);
    // The content is loaded here just so that its error can come first. The exit code is 2 either
    // way; only the message differs.
    if (!refusal.empty()) {
        if (const int code = LoadContent()) return code;
        std::fputs(refusal.c_str(), stderr);
        return 2;
    }
    platform::SdlBackend::Settings settings;
    settings.windowSize = windowSize;
    // An explicit --window drops the remembered position along with the size. A remembered
    // fullscreen state still applies.
    settings.windowPosition = _options.window.empty() ? remembered.position : std::nullopt;
    settings.fullscreen = _options.fullscreen || (remember && remembered.fullscreen);
    settings.vsync = _options.vsync.value_or(remembered.vsync);
    settings.quality = _options.quality;
    if (const char* check = std::getenv("TIDYROOM_CHECK_REDRAW")) settings.checkRedraw = std::string_view(check) == "1";
    settings.screenshotDir =
        _options.screenshotDir.empty() ? UserPaths::DataHome() / "screenshots" : std::filesystem::path(_options.screenshotDir);
    settings.frames = _options.frames;
    settings.seconds = _options.seconds;
    // The backend is given plain pointers to the script and the bot. Both are declared before it
    // and so outlive it; keep that order.
    settings.script = script ? &*script : nullptr;
    settings.screenshot = _options.screenshot;
    settings.contentDir = _content->Directory();
    std::optional<Autoplay> bot;
    if (_options.autoplay) settings.driver = &bot.emplace(_options.levels, false, ToAutoplayStop(_options.autoplayStop), _options.seed);
    platform::SdlBackend backend(settings);
    // The window opens here while the content loads on a second thread, and the font
    // is read and the glyphs of the texts on show are baked: that thread touches the
    // scene and the font, the window only SDL and OpenGL. The audio device opens
    // after, on this thread: opening it may set an environment variable (OpenAL's
    // driver list), which must not change while SDL and the GL driver read theirs.
    int contentCode = 0;
    // An exception leaving the thread's function would end the process through std::terminate, so
    // it is stored here and thrown again on the main path after the join.
    std::exception_ptr failure;
    std::thread loader([&] {
        try {
            contentCode = LoadContent();
            if (contentCode == 0) backend.PrepareText(*_scene);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    const bool opened = backend.Open();
    // Joined whether or not the window opened: the thread writes contentCode and failure by
    // reference, and they may be read only once it has ended.
    loader.join();
    // The order decides what is reported: an exception first, then bad content, then a window that
    // did not open, which gives 1 without entering the loop.
    if (failure) std::rethrow_exception(failure);
    if (contentCode != 0) return contentCode;
    if (opened) StartDevices();
    const int code = opened ? backend.Run(*_scene) : 1;
    platform::Log::Info("run: ended after " + std::to_string(backend.framesRun()) + " frames, " +
                        std::to_string(backend.framesDrawn()) + " drawn");
    // Code 1, as after a window that did not open, leaves the settings file as it was. A failed
    // save is only a warning and does not change the exit code.
    if (keep && code != 1) {
        const platform::SdlBackend::WindowState& state = backend.windowState();
        WindowSettings left;
        left.size = state.size;
        left.position = state.position;
        left.fullscreen = state.fullscreen;
        left.vsync = state.vsync;
        if (!file.Save(left)) platform::Log::Warning("settings: cannot write " + file.path().string());
    }
    if (code != 0) {
        std::fprintf(stderr, "tidyroom: %s\n", backend.error().c_str());
        return code;
    }
    return Finish() ? 0 : 1;
}

// Run has loaded the content by now, so a script error can be printed at once. As in the window
// run, the script and the bot are declared before the loop that uses them, and a failed loop
// returns its code without a dump.
int Game::RunHeadless() {
    std::optional<platform::InputScript> script;
    std::string refusal;
    if (!LoadScript(script, refusal)) {
        std::fputs(refusal.c_str(), stderr);
        return 2;
    }
    platform::HeadlessLoop::Settings settings;
    settings.frames = _options.frames;
    settings.seconds = _options.seconds;
    settings.script = script ? &*script : nullptr;
    std::optional<Autoplay> bot;
    if (_options.autoplay) settings.driver = &bot.emplace(_options.levels, true, ToAutoplayStop(_options.autoplayStop), _options.seed);
    platform::HeadlessLoop loop(settings);
    const int code = loop.Run(*_scene);
    platform::Log::Info("run: ended after " + std::to_string(loop.framesRun()) + " frames");
    if (code != 0) {
        std::fprintf(stderr, "tidyroom: %s\n", loop.error().c_str());
        return code;
    }
    return Finish() ? 0 : 1;
}

// True when no dump is asked for as well as when it was written. Callers turn false into exit code
// 1.
bool Game::Finish() {
    if (_options.dump.empty()) return true;
    std::string error;
    if (WriteDump(*_scene, _options.dump, error)) return true;
    std::fprintf(stderr, "tidyroom: %s\n", error.c_str());
    return false;
}

} // namespace app
