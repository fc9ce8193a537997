/*
 * Runs the whole game in GameWorld and checks how levels replace one another: start-up, next
 * level, restart, going home and entering another level. The usual pattern is to run a few frames
 * until a level is live, raise a LevelFeature event, run one more frame, and then read the live
 * level and LevelesLoadedData. That extra frame is needed because a replaced level leaves the
 * scene only at the frame's end.
 */
#include <gtest/gtest.h>

#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "platform/render/Camera.h"
#include "support/GameWorld.h"

using GAME::Level::LevelFeature;
using GAME::Level::LevelStoreData;
using testsupport::GameWorld;

namespace {

const std::string kSecondCurrent = GameWorld::StoredProgress("Level 2");

// Throws on an unknown name, so a typo fails the test instead of reading a wrong entry. The
// reference points into Data and is valid only until that vector is resized or replaced.
const LevelStoreData& Entry(LevelFeature& level, const std::string& name) {
    for (const auto& e : level.LevelesLoadedData.Data)
        if (e.LevelName == name) return e;
    throw std::runtime_error("no entry " + name);
}

std::string Live(LevelFeature& level) { return level.currentLevel ? level.currentLevel->Name : "(none)"; }

// Looks at root objects only, which is where live levels stand. A result of 2 would mean that the
// old level outlived its replacement.
int LiveLevelObjects(GameWorld& world) {
    int count = 0;
    for (auto* o : world.scene().RootObjects())
        if (o->GetComponent<GAME::Level::LevelRef>()) ++count;
    return count;
}

TEST(LevelLifecycle, StartUpReachesTheSameEndStateWhateverTheVisitOrder) {
    // Every seed must give the same result, so a feature that relies on being visited before
    // another one shows up here.
    for (std::uint64_t seed : {0ull, 1ull, 7ull, 42ull, 1234ull}) {
        GameWorld::Setup setup;
        if (seed != 0) setup.shuffleSeed = seed; // 0: creation order
        GameWorld world(setup);
        world.Frames(3);
        auto& level = world.Feature<LevelFeature>();
        SCOPED_TRACE(seed);
        EXPECT_TRUE(world.Feature<CORE::Main::MainFeature>().data.initialized);
        EXPECT_TRUE(level.data.levelStoreInitialized);
        EXPECT_TRUE(level.StartLevelInitialized);
        EXPECT_TRUE(level.data.initialized);
        EXPECT_EQ(Live(level), "Level 1");
        EXPECT_EQ(LiveLevelObjects(world), 1);
        EXPECT_EQ(world.Stored("main"), R"({"timer":0,"count":0})");
        EXPECT_EQ(world.Stored("wallet"), R"({"money":0})");
        EXPECT_EQ(world.Stored("stats"), R"({"stat1":1,"stat2":1,"stat3":1})");
        EXPECT_FALSE(world.store().Has("LevelSaves")); // nothing asked to save it yet
    }
}

TEST(LevelLifecycle, NextLevelMarksUnlocksCountsAndWrapsToLevelOne) {
    GameWorld world(GameWorld::WithStored({{"LevelSaves", kSecondCurrent}}));
    world.Frames(2);
    auto& level = world.Feature<LevelFeature>();
    ASSERT_EQ(Live(level), "Level 2");

    level.SpawnNextLevelEvent.Invoke();
    world.Frames(1);
    EXPECT_EQ(Live(level), "Level 3");
    EXPECT_EQ(LiveLevelObjects(world), 1); // the finished level is gone at the frame's end
    EXPECT_TRUE(Entry(level, "Level 2").IsLevelDone);
    EXPECT_FALSE(Entry(level, "Level 2").IsCurrentLevel);
    EXPECT_TRUE(Entry(level, "Level 3").IsCurrentLevel);
    EXPECT_FALSE(Entry(level, "Level 3").IsLocked);
    EXPECT_EQ(level.LevelesLoadedData.LevelInfinityAmount, 2);
    EXPECT_EQ(level.LevelesLoadedData.LoopCount, 1);
    EXPECT_FALSE(level.data.initialized); // a next-level spawn does not go through Initialize

    // On to the last room, then past it.
    const int count = static_cast<int>(level.AllLevels.size());
    const std::string last = "Level " + std::to_string(count);
    // Level 3 is live, so this spawns count - 3 times; with 12 levels that is 9 spawns, ending on
    // Level 12.
    for (int i = 3; i < count; ++i) {
        level.SpawnNextLevelEvent.Invoke();
        world.Frames(1);
    }
    ASSERT_EQ(Live(level), last);
    EXPECT_EQ(level.LevelesLoadedData.LoopCount, 1);
    level.SpawnNextLevelEvent.Invoke();
    world.Frames(1);
    EXPECT_EQ(Live(level), "Level 1");
    EXPECT_EQ(level.LevelesLoadedData.LoopCount, 2);
    // The amount was 2 after the first spawn and rises by one with each further one: 2 + (count -
    // 3) + 1 = count. LoopCount rises only on the wrap to Level 1.
    EXPECT_EQ(level.LevelesLoadedData.LevelInfinityAmount, count);
    EXPECT_TRUE(Entry(level, last).IsLevelDone);
    EXPECT_TRUE(Entry(level, "Level 1").IsCurrentLevel);
    // The record was saved at the end of the spawn, with the counters already raised.
    EXPECT_NE(world.Stored("LevelSaves").find(R"("LoopCount":2,"LevelInfinityAmount":)" + std::to_string(count)),
              std::string::npos);
}

TEST(LevelLifecycle, RestartKeepsCountersAndEntriesAndResetsTheProgress) {
    GameWorld world;
    world.Frames(2);
    auto& level = world.Feature<LevelFeature>();
    // Any non-zero value will do; it makes the reset to 0 visible.
    level.LevelesLoadedData.LeaveGameProgess = 33;
    // A copy, not a reference, because the restart changes the record itself.
    const auto before = level.LevelesLoadedData;
    const auto* firstInstance = level.currentLevel.Get();

    level.RestartLevelEvent.Invoke();
    world.Frames(1);
    EXPECT_EQ(Live(level), "Level 1");
    // The old pointer is only compared, never dereferenced, since the first instance is gone by
    // now.
    EXPECT_NE(level.currentLevel.Get(), firstInstance);
    EXPECT_EQ(LiveLevelObjects(world), 1);
    EXPECT_EQ(level.LevelesLoadedData.LoopCount, before.LoopCount);
    EXPECT_EQ(level.LevelesLoadedData.LevelInfinityAmount, before.LevelInfinityAmount);
    EXPECT_EQ(level.LevelesLoadedData.LeaveGameProgess, 0);
    EXPECT_EQ(level.LevelesLoadedData.GameResult, "Win");
    for (std::size_t i = 0; i < before.Data.size(); ++i) {
        EXPECT_EQ(level.LevelesLoadedData.Data[i].IsCurrentLevel, before.Data[i].IsCurrentLevel);
        EXPECT_EQ(level.LevelesLoadedData.Data[i].IsLocked, before.Data[i].IsLocked);
    }
}

TEST(LevelLifecycle, HomeThenAnotherEntrySpawnsItWithoutMarkingItCurrent) {
    GameWorld world(GameWorld::WithStored({{"LevelSaves", kSecondCurrent}}));
    world.Frames(2);
    auto& level = world.Feature<LevelFeature>();
    level.SpawnNextLevelEvent.Invoke(); // to Level 3: LevelData.initialized is now clear
    world.Frames(1);

    // Going home leaves no level live and opens the way for InitializeLevelEvent, which is ignored
    // while a level entered that way is still running.
    level.ResetLevelInitializationEvent.Invoke();
    world.Frames(1);
    EXPECT_EQ(Live(level), "(none)");
    EXPECT_FALSE(level.currentLevelForInstance);
    EXPECT_EQ(LiveLevelObjects(world), 0);

    level.InitializeLevelEvent.Invoke(level.AllLevels[0]);
    world.Frames(1);
    EXPECT_EQ(Live(level), "Level 1");
    EXPECT_TRUE(level.data.initialized);
    EXPECT_TRUE(Entry(level, "Level 3").IsCurrentLevel); // the next run still starts there
    EXPECT_FALSE(Entry(level, "Level 1").IsCurrentLevel);

    level.InitializeLevelEvent.Invoke(level.AllLevels[1]); // guarded until the next reset
    world.Frames(1);
    EXPECT_EQ(Live(level), "Level 1");
}

TEST(LevelLifecycle, AListOfOneTemplateRespawnsItAndCountsEveryPass) {
    GameWorld world;
    auto& level = world.Feature<LevelFeature>();
    // Both lists are cut before the first frame, so start-up already sees a single level, and to
    // the same length, so that each level keeps its entry.
    level.AllLevels.resize(1);
    level.LevelesLoadedData.Data.resize(1);
    world.Frames(2);
    // The counters start at 1 and each spawn wraps straight back to Level 1, so after the first
    // spawn both are 2 and after the second both are 3. The pass number is thus the expected
    // value.
    for (int pass = 2; pass <= 3; ++pass) {
        level.SpawnNextLevelEvent.Invoke();
        world.Frames(1);
        EXPECT_EQ(Live(level), "Level 1");
        EXPECT_EQ(level.LevelesLoadedData.LoopCount, pass);
        EXPECT_EQ(level.LevelesLoadedData.LevelInfinityAmount, pass);
        EXPECT_TRUE(Entry(level, "Level 1").IsLevelDone);
        EXPECT_FALSE(Entry(level, "Level 1").IsCurrentLevel);
    }
}

TEST(LevelLifecycle, TheBackgroundFollowsEverySpawn) {
    GameWorld world;
    world.Frames(2);
    auto& level = world.Feature<LevelFeature>();
    auto& camera = *world.Feature<CORE::UserCamera::CameraFeature>().CameraMain;
    // The colour is compared before the next spawn, so the three rounds cover Levels 1, 2 and 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(camera.backgroundColor, level.currentLevel->Background) << Live(level);
        level.SpawnNextLevelEvent.Invoke();
        world.Frames(1);
    }
    // If the backgrounds were equal, the loop would pass even with a camera that never changed.
    EXPECT_NE(level.AllLevels[0]->Background, level.AllLevels[1]->Background);
}

} // namespace
