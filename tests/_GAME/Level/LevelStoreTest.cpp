/*
 * Checks how the level record is loaded from and saved under the "LevelSaves" key. A test seeds
 * the store before the world starts, runs a frame or two so the record is loaded, and then
 * compares LevelesLoadedData or the raw stored text. Changes in memory reach the store only when
 * something asks for a save, which is why some checks expect the key to be missing.
 */
#include <gtest/gtest.h>

#include "_CORE/Sound/Code/SoundFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "platform/core/Log.h"
#include "support/GameWorld.h"

using GAME::Level::LevelFeature;
using testsupport::GameWorld;

namespace {

TEST(LevelStore, FirstRunAppliesTheSoundSwitchAndWritesNothingUntilAsked) {
    GameWorld world;
    std::vector<bool> volumes;
    int token = 0;
    // Added before the first frame, because the switch is applied during that frame and a later
    // slot would miss it.
    world.Feature<CORE::Sound::SoundFeature>().SetVolumeEvent.Add(&token, [&](bool on) { volumes.push_back(on); });
    world.Frames(1);
    auto& level = world.Feature<LevelFeature>();
    EXPECT_TRUE(level.data.levelStoreInitialized); // in the first frame
    EXPECT_EQ(volumes, std::vector<bool>{true});
    EXPECT_TRUE(level.LevelesLoadedData.Data.back().IsLastLevel);
    // Thirty idle frames rule out a save that merely comes late.
    world.Frames(30);
    EXPECT_FALSE(world.store().Has("LevelSaves"));

    level.SaveSoundPresetEvent.Invoke(false);
    EXPECT_NE(world.Stored("LevelSaves").find(R"({"IsSoundOn":false,)"), std::string::npos);

    // Feeding the saved text to a second world plays the next run of the game, which must apply
    // false, not the default true.
    GameWorld next(GameWorld::WithStored({{"LevelSaves", world.Stored("LevelSaves")}}));
    std::vector<bool> nextVolumes;
    next.Feature<CORE::Sound::SoundFeature>().SetVolumeEvent.Add(&token, [&](bool on) { nextVolumes.push_back(on); });
    next.Frames(1);
    EXPECT_EQ(nextVolumes, std::vector<bool>{false});
}

TEST(LevelStore, StoredRecordReplacesTheAuthoredOneAndMarksItsLastEntry) {
    // The gaps are deliberate: LoopCount is missing, Level 2 has no IsLocked, and Level 3 denies
    // being last. Loading must fill in the defaults and mark the last entry whatever the text
    // says.
    const std::string stored =
        R"({"LevelInfinityAmount":7,"Data":[{"LevelName":"Level 1","IsCurrentLevel":true},)"
        R"({"LevelName":"Level 2"},{"LevelName":"Level 3","IsLastLevel":false}]})";
    GameWorld world(GameWorld::WithStored({{"LevelSaves", stored}}));
    world.Frames(1);
    auto& record = world.Feature<LevelFeature>().LevelesLoadedData;
    EXPECT_EQ(record.LevelInfinityAmount, 7);
    EXPECT_EQ(record.LoopCount, 1); // missing key: its default
    EXPECT_TRUE(record.Data[2].IsLastLevel);
    EXPECT_FALSE(record.Data[1].IsLocked); // not merged with the authored entries
}

TEST(LevelStore, UnreadableOrEmptyRecordsStartLevelOneAndAreKeptAside) {
    // This text would load on its own and start Level 2 with LoopCount 9. If the trailing bytes
    // were ignored, the checks for Level 1 and 1 would fail. The explicit length 5 keeps the
    // leading zero byte, at which a plain C string would end.
    const std::string valid = R"({"LoopCount":9,"Data":[{"LevelName":"Level 2","IsCurrentLevel":true}]})";
    const std::string cases[] = {
        "{not json",
        R"({"IsSoundOn":false,"LoopCount":9,"LevelInfinityAmount":12,"Data":[]})", // no level entries
        valid + std::string("\0junk", 5),                                         // a record and trailing bytes
    };
    for (const std::string& text : cases) {
        // Created before the world so that it also catches errors logged while the record loads.
        platform::LogCapture log;
        GameWorld world(GameWorld::WithStored({{"LevelSaves", text}}));
        world.Frames(2);
        auto& level = world.Feature<LevelFeature>();
        EXPECT_EQ(level.currentLevel->Name, "Level 1") << text;
        EXPECT_EQ(level.LevelesLoadedData.LoopCount, 1) << text;
        EXPECT_TRUE(level.LevelesLoadedData.Data.back().IsLastLevel) << text; // the authored record, marked
        EXPECT_EQ(world.Stored("LevelSaves.corrupt"), text);
        int errors = 0;
        for (const auto& line : log.Lines())
            if (line.level == platform::LogLevel::Error && line.text.find("LevelSaves") != std::string::npos) ++errors;
        EXPECT_EQ(errors, 1) << text;
    }
}

TEST(LevelStore, ChangeByNameTouchesOnlyThatEntryAndKeySSavesAtOnce) {
    GameWorld world;
    world.Frames(1);
    auto& level = world.Feature<LevelFeature>();
    const auto before = level.LevelesLoadedData.Data;
    level.ChangeLevelDataByNameEvent.Invoke("Level 9", true, true, true);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(level.LevelesLoadedData.Data[i].IsLocked, before[i].IsLocked);
    level.ChangeLevelDataByNameEvent.Invoke("Level 2", true, false, true);
    EXPECT_TRUE(level.LevelesLoadedData.Data[1].IsCurrentLevel);
    EXPECT_FALSE(level.LevelesLoadedData.Data[1].IsLastLevel); // untouched
    EXPECT_FALSE(world.store().Has("LevelSaves"));             // nothing saved here

    // The key is handled during a frame, so one must run before the store is read.
    world.scene().input.PressKey("S");
    world.Frames(1);
    EXPECT_NE(world.Stored("LevelSaves").find(R"("LevelName":"Level 2","IsCurrentLevel":true)"), std::string::npos);
}

} // namespace
