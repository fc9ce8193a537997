/*
 * Follows the start of the social SDK through its log lines: initialisation is requested in the
 * first frame and completes in a later one, and from then on a pause and a resume each report
 * whether the game is shown.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/SocialSdk.h"
#include "support/GameWorld.h"

using testsupport::GameWorld;

namespace {

TEST(FacebookSystem, InitCompletesInALaterFrameAndTheHideCallbackFollowsThePause) {
    GameWorld world;
    platform::LogCapture log;
    // Set before the first frame, because the init request made in that frame already logs this
    // id.
    world.scene().System<platform::SocialSdk>().Configure("app-from-config");
    const char* complete = "FacebookManager: InitCompleteCalled: IsLoggedIn='False' IsInitialized='True'";

    world.Frames(1);
    EXPECT_EQ(log.Count("FacebookManager: Init requested, AppId: app-from-config"), 1);
    EXPECT_EQ(log.Count(complete), 0);
    world.scene().SendApplicationPause(true); // not initialised yet: no hide callback
    world.scene().SendApplicationPause(false);
    EXPECT_FALSE(log.Contains("Is game shown"));

    world.Frames(3);
    EXPECT_EQ(log.Count(complete), 1);
    EXPECT_TRUE(world.scene().System<platform::SocialSdk>().IsInitialized());

    world.scene().SendApplicationPause(true);
    world.scene().SendApplicationPause(false);
    std::vector<std::string> shown;
    for (const auto& line : log.Lines())
        if (line.text.rfind("FacebookManager: Is game shown: ", 0) == 0) shown.push_back(line.text);
    // Exactly one pair, hidden then shown. The pause sent before initialisation must not be
    // reported late.
    EXPECT_EQ(shown, (std::vector<std::string>{"FacebookManager: Is game shown: False",
                                               "FacebookManager: Is game shown: True"}));
}

} // namespace
