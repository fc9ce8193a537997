// The window's touch path for real: SDL finger and wheel events, pushed into the
// window's own event queue, reach the scene as touches with ids, pixel positions,
// deltas and phases. Runs in a child process under xvfb-run, like the window test.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "support/ChildTest.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr const char* kChild = "TIDYROOM_TOUCH_TEST_CHILD";
constexpr int kWidth = 270, kHeight = 480;

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x; // 0..1 from the left
    e.tfinger.y = y; // 0..1 from the top
    return e;
}

// Pushes a gesture frame by frame and keeps the touches each frame saw. The events of
// one frame reach the scene in the next.
class TouchPlayer final : public Component {
public:
    std::vector<std::vector<Touch>> seen;
    std::vector<bool> pressed;
    REFLECT(TouchPlayer)

    void OnUpdate() override {
        seen.push_back(scene().input.touches());
        pressed.push_back(scene().input.GetMouseButtonDown(0));
        SDL_Event e{};
        switch (scene().time.frameCount) {
            case 2:
                e = Finger(SDL_FINGERDOWN, 70, 0.25f, 0.5f);
                SDL_PushEvent(&e);
                e = Finger(SDL_FINGERDOWN, 90, 0.75f, 0.5f);
                SDL_PushEvent(&e);
                break;
            case 3:
                e = Finger(SDL_FINGERMOTION, 90, 0.85f, 0.25f);
                SDL_PushEvent(&e);
                break;
            case 4:
                e = Finger(SDL_FINGERUP, 70, 0.25f, 0.5f);
                SDL_PushEvent(&e);
                e = Finger(SDL_FINGERUP, 90, 0.85f, 0.25f);
                SDL_PushEvent(&e);
                break;
            case 6:
                e.type = SDL_MOUSEWHEEL;
                e.wheel.y = 2;
                e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
                SDL_PushEvent(&e);
                break;
            default: break;
        }
    }
};

} // namespace

namespace {

// Runs inside SdlTouch's virtual display.
void FingerAndWheelEventsBecomeTouches() {
    Scene scene;
    scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
    TouchPlayer& player = *scene.CreateGameObject("Fingers")->AddComponent<TouchPlayer>();
    SdlBackend::Settings settings;
    settings.windowSize = {kWidth, kHeight};
    settings.frames = 10;
    SdlBackend backend(settings);
    ASSERT_EQ(backend.Run(scene), 0) << backend.error();
    ASSERT_EQ(player.seen.size(), 10u);
    const auto& seen = player.seen; // seen[i] is frame i + 1

    // Frame 3: two fingers, the lowest free ids in the order they pressed, in pixels
    // from the bottom-left; the first one is the primary pointer's press.
    ASSERT_EQ(seen[2].size(), 2u);
    EXPECT_EQ(seen[2][0].fingerId, 0);
    EXPECT_EQ(seen[2][1].fingerId, 1);
    EXPECT_EQ(seen[2][0].position, glm::vec2(0.25f * kWidth, 0.5f * kHeight));
    EXPECT_EQ(seen[2][1].position, glm::vec2(0.75f * kWidth, 0.5f * kHeight));
    EXPECT_EQ(seen[2][0].phase, TouchPhase::Began);
    EXPECT_TRUE(player.pressed[2]);
    // Frame 4: the second finger moved right and up.
    ASSERT_EQ(seen[3].size(), 2u);
    EXPECT_EQ(seen[3][0].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen[3][1].phase, TouchPhase::Moved);
    EXPECT_NEAR(seen[3][1].deltaPosition.x, 0.1f * kWidth, 1e-3f);
    EXPECT_NEAR(seen[3][1].deltaPosition.y, 0.25f * kHeight, 1e-3f);
    // Frame 5: both lifted; frame 6: none.
    ASSERT_EQ(seen[4].size(), 2u);
    EXPECT_EQ(seen[4][0].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[4][1].phase, TouchPhase::Ended);
    EXPECT_TRUE(seen[5].empty());
    // Frame 7: the wheel turned up is two fingers spreading; frame 8 lifts them.
    ASSERT_EQ(seen[6].size(), 2u);
    const Touch a = seen[6][0], b = seen[6][1];
    EXPECT_GT(glm::distance(a.position, b.position), glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition));
    EXPECT_FALSE(player.pressed[6]);
    ASSERT_EQ(seen[7].size(), 2u);
    EXPECT_EQ(seen[7][0].phase, TouchPhase::Ended);
}

[[maybe_unused]] const bool kTouchChild = testsupport::RegisterChildTest(kChild, "SdlTouchChild", "FingerAndWheelEventsBecomeTouches", __FILE__,
                                                        __LINE__, &FingerAndWheelEventsBecomeTouches);

} // namespace

TEST(SdlTouch, TheWindowTurnsSdlFingerEventsIntoTouches) {
    if (!testsupport::HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    const testsupport::ChildRun child = testsupport::RunChildOnVirtualDisplay(kChild, "1", "SdlTouchChild");
    EXPECT_TRUE(child.Passed()) << child.output;
}
