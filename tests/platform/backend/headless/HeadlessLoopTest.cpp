#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessLoop.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"

using namespace platform;

namespace {

// A script that pauses the game for good: the frame and time limits still end the run,
// since they count the loop and not the game.
TEST(HeadlessLoop, LimitsEndARunThatStaysPaused) {
    std::string error;
    const auto script = InputScript::Parse("pause on\n", "test.txt", error);
    ASSERT_TRUE(script) << error;
    for (const bool byFrames : {true, false}) {
        Scene scene;
        HeadlessLoop::Settings settings;
        if (byFrames) settings.frames = 30;
        else settings.seconds = 0.5;
        settings.script = &*script;
        HeadlessLoop loop(settings);
        EXPECT_EQ(loop.Run(scene), 0);
        EXPECT_EQ(scene.time.frameCount, 0) << "the paused game never ran a frame";
        Application::isPaused = false;
    }
}

} // namespace
