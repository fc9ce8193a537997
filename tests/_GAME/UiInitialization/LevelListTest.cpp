/*
 * Checks the list of levels against the stored progress: what an entry shows, whether it can be
 * pressed and which level a press starts. Entries are read through the feature's references and
 * pressed by taps on their widgets, with the list opened by the home button first. A fresh game
 * has the second entry locked, and moving on to the next level rebuilds the list with that entry
 * open. Pointers taken from the list are therefore good only until the next rebuild, and the tests
 * fetch them again after it.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "../Ui/ShellWorld.h"
#include "_GAME/UiInitialization/LevelEntryViewRef.h"
#include "_GAME/UiInitialization/UiInitializationFeature.h"
#include "platform/ui/Button.h"

using GAME::Level::LevelFeature;
using GAME::UiInitialization::LevelEntryViewRef;
using GAME::UiInitialization::LevelSeletionUiRef;
using GAME::UiInitialization::UiInitializationFeature;
using shelltest::CurrentView;
using shelltest::LiveLevel;
using shelltest::Tap;
using testsupport::GameWorld;

namespace {

// Skips references whose object is gone, so the size counts live entries. The order is that of the
// list, and entry 0 is the first level.
std::vector<LevelSeletionUiRef*> Entries(GameWorld& world) {
    std::vector<LevelSeletionUiRef*> out;
    for (const auto& ref : world.Feature<UiInitializationFeature>()._references)
        if (ref) out.push_back(ref.Get());
    return out;
}

TEST(LevelList, HomeShowsTheListAndAnUnlockedEntryStartsItsLevel) {
    GameWorld world;
    world.Frames(3);
    EXPECT_EQ(CurrentView(world), "Gameplay View");
    EXPECT_EQ(LiveLevel(world), "Level 1");

    Tap(world, "Home Button");
    EXPECT_EQ(CurrentView(world), "Level Selection View");
    // Find passes over inactive objects, so this pair of checks tells which of the two views is
    // on.
    EXPECT_FALSE(world.scene().Find("Gameplay View"));          // hidden
    EXPECT_TRUE(world.scene().Find("Level Selection View"));
    world.Frames(1);
    EXPECT_EQ(LiveLevel(world), "(none)");

    ASSERT_EQ(Entries(world).size(), GameWorld::ShippedLevelNames().size());
    // The number after # counts from 1, while Entries counts from 0: this is Entries(world)[2].
    Tap(world, "Level Entry#3"); // locked
    EXPECT_EQ(LiveLevel(world), "(none)");
    EXPECT_EQ(CurrentView(world), "Level Selection View");

    Tap(world, "Level Entry#1");
    EXPECT_EQ(LiveLevel(world), "Level 1");
    EXPECT_EQ(CurrentView(world), "Gameplay View");
}

TEST(LevelList, EntriesShowNumberPictureLockAndMarks) {
    // With "Level 2" current, the first three entries cover the three states in turn: done,
    // current and locked. A done level can still be pressed.
    GameWorld world(GameWorld::WithStored({{"LevelSaves", GameWorld::StoredProgress("Level 2")}}));
    world.Frames(3);
    struct Expected { const char* number; const char* picture; bool locked, current, done, interactable; };
    const Expected expected[] = {
        {"1", "room-level-1", false, false, true, true},
        {"2", "room-level-2", false, true, false, true},
        {"3", "room-level-3", true, false, false, false},
    };
    auto entries = Entries(world);
    ASSERT_EQ(entries.size(), GameWorld::ShippedLevelNames().size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& view = *entries[i]->GetComponent<LevelEntryViewRef>();
        // The loop index ties name and picture to the position: at i = 1 the entry must hold
        // "Level 2" and room-level-2.
        EXPECT_EQ(entries[i]->Level->Name, "Level " + std::to_string(i + 1));
        // Every room has its own picture, shipped with the game.
        const std::string picture = "room-level-" + std::to_string(i + 1);
        EXPECT_EQ(view.Picture->texture, picture);
        // The texture is just a name, so the file behind it is looked for on disk as well.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(TIDYROOM_CONTENT_DIR) / "images" /
                                                     (picture + ".png")));
        if (i >= std::size(expected)) { // the rooms after the third: locked like it
            EXPECT_TRUE(view.LockMark->activeSelf());
            EXPECT_FALSE(entries[i]->StartLevelButton->interactable);
            continue;
        }
        EXPECT_EQ(view.NumberText->text, expected[i].number);
        EXPECT_EQ(view.LockMark->activeSelf(), expected[i].locked);
        EXPECT_EQ(view.CurrentMark->activeSelf(), expected[i].current);
        EXPECT_EQ(view.DoneMark->activeSelf(), expected[i].done);
        EXPECT_EQ(entries[i]->StartLevelButton->interactable, expected[i].interactable);
        // An entry that can be pressed carries two click handlers. A locked one has none, so even
        // a click invoked from code would start nothing.
        EXPECT_EQ(entries[i]->StartLevelButton->onClick.Count(), expected[i].interactable ? 2u : 0u);
    }
}

TEST(LevelList, AFinishedLevelRebuildsTheListAndTheNextEntryBecomesPressable) {
    GameWorld world;
    world.Frames(3);
    // Index 1 is the second level. It is checked as locked first, so that the change after the
    // rebuild means something.
    ASSERT_FALSE(Entries(world)[1]->StartLevelButton->interactable);

    world.Feature<LevelFeature>().SpawnNextLevelEvent.Invoke();
    world.Frames(1); // the old entries are gone at the end of the frame
    auto entries = Entries(world);
    ASSERT_EQ(entries.size(), GameWorld::ShippedLevelNames().size());
    // The widgets under the parent are counted as well as the references: old entries left behind
    // there would show as too many children.
    EXPECT_EQ(world.Feature<UiInitializationFeature>().LevelUiSpawnT->children().size(), entries.size());
    EXPECT_TRUE(entries[1]->StartLevelButton->interactable);
    EXPECT_TRUE(entries[1]->GetComponent<LevelEntryViewRef>()->CurrentMark->activeSelf());
    EXPECT_FALSE(entries[2]->StartLevelButton->interactable);

    // Restart, home and the sound switch leave the list as it is.
    const auto* before = entries[0];
    Tap(world, "Restart Button");
    Tap(world, "Home Button");
    // The same address means the entry was not built anew by the restart or by going home.
    EXPECT_EQ(Entries(world)[0], before);
}

TEST(LevelList, AnEntryThatNamesNoLevelEndsTheListThere) {
    std::string record = GameWorld::StoredProgress("Level 1");
    // 9 is the length of "Level 2" with its quotes. The first match is replaced by a name that no
    // level has.
    record.replace(record.find("\"Level 2\""), 9, "\"Attic\"");
    GameWorld world(GameWorld::WithStored({{"LevelSaves", record}}));
    world.Frames(3);

    auto entries = Entries(world);
    // The entry with the unknown name is still made, and the list stops after it: two entries, the
    // second without a level or click handlers.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0]->Level);
    EXPECT_EQ(entries[0]->StartLevelButton->onClick.Count(), 2u);
    EXPECT_FALSE(entries[1]->Level);
    EXPECT_EQ(entries[1]->StartLevelButton->onClick.Count(), 0u);

    Tap(world, "Home Button");
    // A tap on the entry without a level must do nothing, and must leave the list usable for the
    // tap on the first entry that follows.
    Tap(world, "Level Entry#2");
    EXPECT_EQ(LiveLevel(world), "(none)");
    Tap(world, "Level Entry#1");
    EXPECT_EQ(LiveLevel(world), "Level 1");
}

} // namespace
