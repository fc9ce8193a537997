// The desktop window as a phone: losing focus pauses the game and mutes it, regaining
// it resumes; F12 never writes over an earlier screenshot. SDL events pushed into the
// window's own queue, in a child process under xvfb-run, like the window test.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "support/ChildTest.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr const char* kChild = "TIDYROOM_PAUSE_TEST_CHILD";

// Pushes focus and key events frame by frame and records what each frame saw. While
// the game is paused no frame runs: the frame after the resume sees the pause as over.
class WindowPlayer final : public Component {
public:
    std::vector<bool> pauses;    // OnApplicationPause, in order
    std::vector<bool> mutedWhilePaused;
    int framesWhilePaused = 0;
    REFLECT(WindowPlayer)

    void OnApplicationPause(bool paused) override {
        pauses.push_back(paused);
        if (paused) mutedWhilePaused.push_back(scene().System<AudioSystem>().suspended());
    }

    void OnUpdate() override {
        if (Application::isPaused) ++framesWhilePaused;
        SDL_Event e{};
        switch (scene().time.frameCount) {
            case 2:
            case 3: // F12 twice: two files
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = SDLK_F12;
                SDL_PushEvent(&e);
                e.type = SDL_KEYUP;
                SDL_PushEvent(&e);
                break;
            case 5:
                e.type = SDL_WINDOWEVENT;
                e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                SDL_PushEvent(&e);
                // The focus comes back a moment later, as after a click on another window.
                SDL_AddTimer(300, [](Uint32, void*) -> Uint32 {
                    SDL_Event back{};
                    back.type = SDL_WINDOWEVENT;
                    back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
                    SDL_PushEvent(&back);
                    return 0;
                }, nullptr);
                break;
            default: break;
        }
    }
};

void FocusPausesAndF12KeepsEveryShot() {
    const fs::path shots = fs::temp_directory_path() / ("tidyroom-shots-" + std::to_string(::getpid()));
    fs::remove_all(shots);
    Scene scene;
    scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
    scene.System<AudioSystem>().SetListenerVolume(0.8f);
    WindowPlayer& player = *scene.CreateGameObject("Player")->AddComponent<WindowPlayer>();
    SdlBackend::Settings settings;
    settings.windowSize = {270, 480};
    settings.frames = 12;
    settings.screenshotDir = shots;
    SdlBackend backend(settings);
    ASSERT_EQ(backend.Run(scene), 0) << backend.error();

    EXPECT_EQ(player.pauses, (std::vector<bool>{true, false}));
    ASSERT_EQ(player.mutedWhilePaused.size(), 1u);
    EXPECT_TRUE(player.mutedWhilePaused[0]) << "paused means silent";
    EXPECT_EQ(player.framesWhilePaused, 0) << "no game frame runs while paused";
    EXPECT_FLOAT_EQ(scene.System<AudioSystem>().listenerVolume(), 0.8f) << "the player's volume comes back";
    EXPECT_FALSE(scene.System<AudioSystem>().suspended());
    EXPECT_TRUE(fs::exists(shots / "Screen.png"));
    EXPECT_TRUE(fs::exists(shots / "Screen-2.png"));
    fs::remove_all(shots);
}

[[maybe_unused]] const bool kPauseChild = testsupport::RegisterChildTest(
    kChild, "SdlPauseChild", "FocusPausesAndF12KeepsEveryShot", __FILE__, __LINE__, &FocusPausesAndF12KeepsEveryShot);

} // namespace

TEST(SdlWindow, LosingFocusPausesAndMutesAndF12NeverOverwrites) {
    if (!testsupport::HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    const testsupport::ChildRun child = testsupport::RunChildOnVirtualDisplay(kChild, "1", "SdlPauseChild");
    EXPECT_TRUE(child.Passed()) << child.output;
}
