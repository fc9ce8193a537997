/*
 * Plays levels to their win and checks the next-level button, the restart button and the level
 * caption. A win is made by invoking the bar's UiItemsCountZero event rather than by dragging
 * items, after which the button comes up only when a wait has passed. The tests step the clock to
 * either side of that wait, or leave the level during it. The caption follows a running level
 * number kept apart from the room that is live, so the two are checked separately.
 */
#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "platform/core/Log.h"

using GAME::Level::LevelFeature;
using GAME::ScrollBarUI::ScrollBarUIFeature;
using GAME::Ui::UIFeature;
using shelltest::CurrentView;
using shelltest::LiveLevel;
using shelltest::Tap;
using testsupport::GameWorld;

namespace {

const GAME::Ui::ButtonWithTextRef& NextButton(GameWorld& world) {
    return *world.Feature<UIFeature>().reference->NextLevelButton;
}

// Both halves count: a button that is not flagged as hidden still does not show while a parent,
// such as its view, is inactive.
bool NextButtonShown(GameWorld& world) {
    const auto& next = NextButton(world);
    return !next.IsHided && next.gameObject().activeInHierarchy();
}

std::string Caption(GameWorld& world) { return world.Feature<UIFeature>().LevelNameText->Text->text; }

// The bar runs empty: the level is won (the item bar's own logic invokes this slot).
void Win(GameWorld& world) { world.Feature<ScrollBarUIFeature>().UiItemsCountZero.Invoke(); }

TEST(GameplayButtons, TheNextLevelButtonAppearsAWhileAfterTheWinAndStartsTheNextLevel) {
    struct Case { const char* current; float wait; const char* next; };
    // "Level 1" has the material stage and a longer close-up; "Level 2" has not.
    for (const Case c : {Case{"Level 1", 5.5f, "Level 2"}, Case{"Level 2", 1.5f, "Level 3"}}) {
        SCOPED_TRACE(c.current);
        GameWorld world(GameWorld::WithStored({{"LevelSaves", GameWorld::StoredProgress(c.current, true)}}));
        world.Frames(3);
        ASSERT_EQ(LiveLevel(world), c.current);
        EXPECT_FALSE(NextButtonShown(world));

        // The capture has to exist before the win, as the finish is logged during that call.
        platform::LogCapture log;
        Win(world);
        EXPECT_TRUE(log.Contains("--- AppMetrica level_finish")); // reported at once
        // The wait is bracketed by 0.1 s on both sides: for "Level 1" the button is still hidden
        // at 5.4 s and shown at 5.6 s.
        world.Seconds(c.wait - 0.1f);
        EXPECT_FALSE(NextButtonShown(world));
        world.Seconds(0.2f);
        EXPECT_TRUE(NextButtonShown(world));

        Tap(world, "Next Level Button");
        EXPECT_EQ(LiveLevel(world), c.next);
        EXPECT_FALSE(NextButtonShown(world));
        EXPECT_EQ(CurrentView(world), "Gameplay View");
    }
}

TEST(GameplayButtons, ALevelLeftDuringTheWaitNeverShowsTheNextLevelButton) {
    for (const char* button : {"Restart Button", "Home Button", "Next Level Button"}) {
        SCOPED_TRACE(button);
        GameWorld world;
        world.Frames(3);
        Win(world);
        world.Seconds(1.0f);
        if (std::string(button) == "Next Level Button") {
            // Not on screen yet: its click handler is what a scripted or quick press reaches.
            world.Feature<UIFeature>().reference->NextLevelButton->Button->onClick.Invoke();
        } else {
            Tap(world, button);
        }
        // With the 1 s before it this makes 7 s, well past the 5.5 s wait of "Level 1", so a show
        // left pending would have fired by now.
        world.Seconds(6.0f);
        EXPECT_FALSE(NextButtonShown(world));
        // The home button hides the whole gameplay view, which alone makes NextButtonShown false.
        // The flag tells whether the button itself stayed hidden.
        EXPECT_TRUE(NextButton(world).IsHided);
    }
}

TEST(GameplayButtons, RestartRefillsTheBarTwiceAndEndsUnwonWithTheButtonHidden) {
    GameWorld world;
    world.Frames(3);
    auto& level = world.Feature<LevelFeature>();
    Win(world);
    // Set by hand so that the check after the restart proves the flag was cleared, whatever the
    // win itself did to it.
    level.IsLevelDone = true;
    world.Seconds(6.0f);
    ASSERT_TRUE(NextButtonShown(world));

    int refills = 0;
    world.Feature<ScrollBarUIFeature>().InitializeScrollBarItems.Add(&refills, [&refills] { ++refills; });
    // Kept for its address alone: the restart puts another level in its place, so it is compared
    // and not read through.
    const auto* before = level.currentLevel.Get();
    Tap(world, "Restart Button");
    EXPECT_EQ(refills, 2); // once in the respawn, once by the button
    EXPECT_NE(level.currentLevel.Get(), before);
    EXPECT_EQ(LiveLevel(world), "Level 1");
    EXPECT_FALSE(level.IsLevelDone);
    EXPECT_FALSE(NextButtonShown(world));
    EXPECT_EQ(Caption(world), "Level 1");
}

TEST(GameplayButtons, TheCaptionCountsRunningLevelsWhateverRoomIsLive) {
    // The record pairs running number 7 with "Level 1" as the current room, so a caption taken
    // from the room's name would read "Level 1" and fail.
    GameWorld world(GameWorld::WithStored({{"LevelSaves", shelltest::StoredAtLevelNumber(7)}}));
    world.Frames(3);
    EXPECT_EQ(LiveLevel(world), "Level 1");
    EXPECT_EQ(Caption(world), "Level 7");
    Tap(world, "Restart Button");
    EXPECT_EQ(Caption(world), "Level 7");
    Tap(world, "Home Button");
    EXPECT_EQ(CurrentView(world), "Level Selection View");
    // Invoked straight from the level list, without a win: the running number still goes up by
    // one, from 7 to 8.
    world.Feature<LevelFeature>().SpawnNextLevelEvent.Invoke();
    world.Frames(1);
    EXPECT_EQ(Caption(world), "Level 8");
}

TEST(GameplayButtons, AFreshGameReadsLevelOneAndAFullPassLaterTheNextNumberInLevelOne) {
    GameWorld world;
    world.Frames(3);
    EXPECT_EQ(Caption(world), "Level 1");
    const std::size_t rooms = GameWorld::ShippedLevelNames().size();
    for (std::size_t i = 0; i < rooms; ++i) {
        Win(world);
        // Longer than the longest wait the first test measures, 5.5 s, because the tap needs the
        // button on screen.
        world.Seconds(6.0f);
        Tap(world, "Next Level Button");
    }
    // One win per room moves the number on by the count of rooms: with three rooms it would go
    // from 1 to 4 while the live room is "Level 1" again.
    EXPECT_EQ(Caption(world), "Level " + std::to_string(rooms + 1));
    EXPECT_EQ(LiveLevel(world), "Level 1"); // the second pass through the rooms
}

} // namespace
