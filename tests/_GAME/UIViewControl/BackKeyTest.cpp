/*
 * Presses Escape three times on a running game and checks that one press undoes one step. After
 * each press the test also looks at what must not have happened yet, so a press that takes two
 * steps at once fails.
 */
#include <gtest/gtest.h>

#include "../Ui/ShellWorld.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/SettingsUi/SettingsUiFeature.h"
#include "_GAME/UIViewControl/UiViewControlFeature.h"
#include "platform/core/Application.h"

using shelltest::Tap;
using testsupport::GameWorld;

namespace {

// A frame runs with the key down and another with it up, so the next call is a new press and not a
// key still held.
void Escape(GameWorld& world) {
    world.scene().input.PressKey("Escape");
    world.Frames(1);
    world.scene().input.ReleaseKey("Escape");
    world.Frames(1);
}

// Escape steps back one view a press, as a phone's back button: the open panel, then
// the level, then the game itself.
TEST(BackKey, ClosesThePanelThenLeavesTheLevelThenQuits) {
    // The flag is static and outlives the world, so it is cleared before the test and again at its
    // end.
    platform::Application::quitRequested = false;
    GameWorld world;
    world.Frames(3);
    auto& settings = world.Feature<GAME::SettingsUi::SettingsUiFeature>();
    auto& views = world.Feature<GAME::UIViewControl::UiViewControlFeature>();
    ASSERT_EQ(views.CurrentView, views.GameplayView);

    Tap(world, "Settings Button");
    ASSERT_TRUE(settings.SettingsPanel->activeSelf());
    Escape(world);
    EXPECT_FALSE(settings.SettingsPanel->activeSelf());
    EXPECT_EQ(views.CurrentView, views.GameplayView) << "one step a press";
    EXPECT_FALSE(platform::Application::quitRequested);

    Escape(world);
    EXPECT_EQ(views.CurrentView, views.LevelSelectionView);
    EXPECT_EQ(world.scene().Find("Level 1"), nullptr) << "the home path removes the level";
    EXPECT_FALSE(platform::Application::quitRequested);

    Escape(world);
    EXPECT_TRUE(platform::Application::quitRequested);
    platform::Application::quitRequested = false;
}

} // namespace
