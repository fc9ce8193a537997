/*
 * Runs the whole game with an in-memory analytics sink and checks which events the reporter
 * delivers, with which parameters and log lines. A test invokes level events or sends application
 * pause and focus changes, lets simulated time pass, then reads the sink's record by event name.
 * Reported times are whole seconds with the fraction cut off, so a wait of 2.5 s is expected as 2.
 * A launch already delivers one level_finish, which is why later finishes are looked up from index
 * 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "_GAME/Analytics/AppMetricaSystem.h"
#include "_GAME/Analytics/GameAnalyticsFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Ui/ShellWorld.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsClient.h"
#include "support/GameWorld.h"
#include "support/MemorySink.h"

using GAME::AppMetricaSystem;
using GAME::Level::LevelFeature;
using testsupport::GameWorld;
using testsupport::MemorySink;
using Json = nlohmann::ordered_json;

namespace {

// The progress record of GameWorld::StoredProgress with a few fields changed.
std::string Progress(const std::string& current, const Json& changes) {
    // Parsing into ordered_json keeps the keys in their stored order. A changed field keeps its
    // place and an unknown key is appended at the end.
    Json record = Json::parse(GameWorld::StoredProgress(current));
    for (auto it = changes.begin(); it != changes.end(); ++it) record[it.key()] = it.value();
    return record.dump();
}

// The whole game with a sink that keeps every delivered event, and the log.
struct Played {
    // Members are built in this order and destroyed in reverse, so the log capture begins after
    // the world is constructed and ends before the world goes.
    GameWorld world;
    // Shared with the sink, whose ownership passes to the analytics client. The fixture keeps its
    // own pointer so that it can read the events afterwards.
    std::shared_ptr<MemorySink::Record> sink = std::make_shared<MemorySink::Record>();
    platform::LogCapture log;

    explicit Played(const GameWorld::Setup& setup = {}) : world(setup) {
        // Added in the constructor, before a test can run a frame, so the events of the launch
        // itself are recorded too.
        world.scene().System<platform::AnalyticsClient>().AddSink(std::make_unique<MemorySink>(sink));
    }
    LevelFeature& level() { return world.Feature<LevelFeature>(); }
    AppMetricaSystem& reporter() { return *world.Feature<GAME::Analytics::GameAnalyticsFeature>().AppMetricaSystem; }
    std::vector<Json> Named(const std::string& name) const { return MemorySink::Named(*sink, name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : sink->events) names.push_back(e["name"]);
        return names;
    }
    // The info lines from the first line that starts with `first`, `count` of them.
    std::vector<std::string> LinesFrom(const std::string& first, std::size_t count) const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            // The prefix is needed just to find the starting line. Once a line has been taken, the
            // following info lines are collected whatever their text, so an unexpected line in
            // between shows up in the comparison. The result is shorter than `count` if the log
            // ends first.
            if (lines.empty() && line.text.rfind(first, 0) != 0) continue;
            if (line.level == platform::LogLevel::Info && lines.size() < count) lines.push_back(line.text);
        }
        return lines;
    }
};

// Gives the shared parameters without the outer braces, so a caller can append further fields. The
// number fills both level_number and level_count. Callers compare with dumped text, so the order
// of the keys is checked as well as the values.
std::string LevelParams(int number, const std::string& name, int loop) {
    return R"("level_number":)" + std::to_string(number) + R"(,"level_name":")" + name +
           R"(","level_count":)" + std::to_string(number) + R"(,"level_diff":"easy","level_loop":)" +
           std::to_string(loop) + R"(,"level_random":0,"level_type":"normal")";
}

TEST(AppMetricaSystem, ALaunchReportsTheSavedAttemptAsFinishedAndAChosenLevelAgainWithNoProgress) {
    Played game(GameWorld::WithStored({{"main", R"({"timer":0,"count":4})"},
                                       {"LevelSaves", Progress("Level 2", {{"LeaveGameProgess", 67},
                                                                           {"GameResult", "Leave"}})}}));
    game.world.Frames(3);

    ASSERT_EQ(game.Names(), std::vector<std::string>{"level_finish"});
    EXPECT_EQ(game.sink->events[0]["params"].dump(),
              "{" + LevelParams(1, "Level 2", 1) + R"(,"result":"Win","time":0,"progress":67})");
    EXPECT_EQ(game.LinesFrom("--- AppMetrica level_finish", 8),
              (std::vector<std::string>{"--- AppMetrica level_finish 0 4 0 True 0 100", "level_number 1",
                                        "level_name Level 2", "level_count 1", "level_loop 1", "LevelPlayTime 0",
                                        "progress 67", "result Leave"}));

    // The level-selection view: a new start of another level, with the progress reset by the first.
    game.level().ResetLevelInitializationEvent.Invoke();
    game.level().InitializeLevelEvent.Invoke(game.level().AllLevels[0]);
    ASSERT_EQ(game.Named("level_finish").size(), 2u);
    EXPECT_EQ(game.Named("level_finish")[1]["params"]["level_name"], "Level 1");
    EXPECT_EQ(game.Named("level_finish")[1]["params"]["progress"], 0);
    // Choosing a level reports a finish and no start. In these tests level_start appears after the
    // next-level step.
    EXPECT_TRUE(game.Named("level_start").empty());
}

// The win as the player sees it: the bar empties, the gameplay view reports the
// finish and shows the next-level button, whose tap starts the next level.
TEST(AppMetricaSystem, ALevelReachedByTheNextStepIsTimedFromItsStartToItsWin) {
    Played game;
    game.world.Frames(3);
    auto win = [&] {
        // The progress is set by hand because no piece is really played here; the finish event
        // takes its value from this field.
        game.level().LevelesLoadedData.LeaveGameProgess = 100;
        game.world.Feature<GAME::ScrollBarUI::ScrollBarUIFeature>().UiItemsCountZero.Invoke();
        game.world.Seconds(6.0f); // the next-level button's reveal
        shelltest::Tap(game.world, "Next Level Button");
    };
    win(); // the launched level: its timer never ran
    ASSERT_EQ(game.Named("level_finish").size(), 2u);
    // Index 0 is the finish sent at launch, index 1 is this win.
    EXPECT_EQ(game.Named("level_finish")[1]["params"]["time"], 0);
    ASSERT_EQ(game.Named("level_start").size(), 1u);
    EXPECT_EQ(game.Named("level_start")[0]["params"].dump(), "{" + LevelParams(2, "Level 2", 1) + "}");
    EXPECT_EQ(game.LinesFrom("--- AppMetrica level_start", 5),
              (std::vector<std::string>{"--- AppMetrica level_start Level 2 0 0", "level_number 2",
                                        "level_name Level 2", "level_count 2", "level_loop 1"}));
    EXPECT_EQ(game.level().LevelesLoadedData.GameResult, "Win");

    // The level has run for 3.5 s when the win comes, reported as 3. The win then waits 6 s before
    // the tap, so a timer that ran on until the button was pressed would give 9 instead.
    game.world.Seconds(3.5f);
    win();
    const std::vector<Json> finished = game.Named("level_finish");
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(finished[2]["params"]["level_number"], 2);
    EXPECT_EQ(finished[2]["params"]["time"], 3);
    EXPECT_EQ(finished[2]["params"]["progress"], 100);
    EXPECT_EQ(finished[2]["params"]["result"], "Win");
    ASSERT_EQ(game.Named("level_start").size(), 2u);
    EXPECT_EQ(game.Named("level_start")[1]["params"]["level_number"], 3);
    // The finish of the old level goes out before the start of the new one.
    EXPECT_EQ(game.Names().back(), "level_start");
}

TEST(AppMetricaSystem, ARestartReportsTheAbandonedAttemptAndLeavesTheLevelTimerStopped) {
    Played game;
    game.world.Frames(2);
    // The next-level step starts the level timer; the launched level would report 0 whatever the
    // wait.
    game.level().SpawnNextLevelEvent.Invoke();
    game.world.Seconds(2.5f);
    game.level().LevelesLoadedData.LeaveGameProgess = 33;
    game.level().RestartLevelEvent.Invoke();

    ASSERT_EQ(game.Named("level_finish").size(), 2u);
    EXPECT_EQ(game.Named("level_finish")[1]["params"]["time"], 2);
    EXPECT_EQ(game.Named("level_finish")[1]["params"]["progress"], 33);
    // Cleared after the report was sent, so the finish still carries 33 while the new attempt
    // begins from 0.
    EXPECT_EQ(game.level().LevelesLoadedData.LeaveGameProgess, 0);

    game.world.Seconds(2.0f); // played again, but only a level start starts the timer
    game.reporter().LevelEnd(true);
    // Still the 2 of the abandoned attempt. Had the timer gone on through the second wait, 4.5 s
    // would have been reported as 4.
    EXPECT_EQ(game.Named("level_finish")[2]["params"]["time"], 2);
}

TEST(AppMetricaSystem, APauseReportsPlayTimeAndSavesTheProgressAsLeftAndAResumeReportsNothing) {
    Played game(GameWorld::WithStored({{"LevelSaves", Progress("Level 2", {})}}));
    game.world.Frames(2);
    // Changed in memory alone; the pause is what has to carry it into the stored record.
    game.level().LevelesLoadedData.LeaveGameProgess = 33;
    game.world.Seconds(2.0f);
    game.world.scene().SendApplicationPause(true);

    ASSERT_EQ(game.Named("playtime").size(), 1u);
    EXPECT_EQ(game.Named("playtime")[0]["params"].dump(), R"({"time":2})");
    EXPECT_EQ(game.LinesFrom("OnApplicationPause", 2),
              (std::vector<std::string>{"OnApplicationPause True", "--- AppMetrica playtime 2"}));
    const Json saved = Json::parse(game.world.Stored("LevelSaves"));
    EXPECT_EQ(saved["GameResult"], "Leave");
    EXPECT_EQ(saved["LeaveGameProgess"], 33);

    // The count is taken after the pause has reported, so the resume and the second that follows
    // are measured on their own.
    const std::size_t before = game.sink->events.size();
    game.world.scene().SendApplicationPause(false);
    game.world.Seconds(1.0f);
    EXPECT_EQ(game.sink->events.size(), before);
    EXPECT_TRUE(game.log.Contains("OnApplicationPause False"));
}

TEST(AppMetricaSystem, APauseBeforeTheProgressIsLoadedLeavesTheStoredProgressAlone) {
    const std::string stored = Progress("Level 3", {{"LeaveGameProgess", 50}});
    Played game(GameWorld::WithStored({{"LevelSaves", stored}}));
    game.world.scene().SendApplicationPause(true); // before the first frame
    EXPECT_EQ(game.Named("playtime").size(), 1u);
    // Compared as whole text, so the stored progress of 50 must survive and the record must not be
    // rewritten even with its keys or spacing changed.
    EXPECT_EQ(game.world.Stored("LevelSaves"), stored);
}

TEST(AppMetricaSystem, TimeWithoutFocusCountsNeitherForThePlayNorForTheLevel) {
    Played game;
    game.world.Frames(2);
    game.level().SpawnNextLevelEvent.Invoke();
    // Three rounds give 3.3 s with focus and 6 s without. The level time is therefore 3, and would
    // be 9 if the unfocused time counted. The extra 0.1 s in each round keeps the sum clear of a
    // whole second, where rounding could tip the result.
    for (int round = 0; round < 3; ++round) {
        game.world.Seconds(1.1f);
        game.world.scene().SendApplicationFocus(false);
        game.world.Seconds(2.0f);
        game.world.scene().SendApplicationFocus(true);
    }
    game.reporter().LevelEnd(true);
    EXPECT_EQ(game.Named("level_finish").back()["params"]["time"], 3);
    // The play time also includes the two opening frames, a sixtieth of a second each, which ran
    // before the level timer was started.
    EXPECT_NEAR(game.reporter().PlayTime, 3.3f + 2.0f / 60.0f, 0.02f);
    EXPECT_TRUE(game.Named("playtime").empty()); // losing focus alone reports nothing
}

TEST(AppMetricaSystem, TheOperationsNoLogicCallsReportTheirEventsAndLines) {
    Played game;
    game.world.Frames(2);
    AppMetricaSystem& reporter = game.reporter();
    auto& client = game.world.scene().System<platform::AnalyticsClient>();
    // The launch has delivered its own event already, so the stage events are judged against this
    // count instead of zero.
    const std::size_t delivered = game.sink->events.size();

    // Ending a stage that never started must report 0, not a leftover or negative time.
    reporter.End2Stage(); // never started
    reporter.Stage1TimerStart();
    game.world.scene().SendApplicationFocus(false); // stage timers run without focus too
    game.world.Seconds(2.5f);
    reporter.End1Stage();
    game.world.Seconds(1.0f);
    // One more second has passed since the stage ended, so a timer still running would show about
    // 3.5.
    EXPECT_NEAR(reporter.Stage1Time, 2.5f, 0.02f); // stopped by its end
    EXPECT_EQ(game.sink->events.size(), delivered); // stage events wait for a flush
    EXPECT_EQ(client.Queued(), 2u);

    reporter.StatUpgraded("speed", 5);
    reporter.DistanceStep(12);
    // By the time both calls have returned the queue is empty, and the two waiting stage events
    // have been delivered with them.
    EXPECT_EQ(client.Queued(), 0u);
    // `at(0)` throws when the event is missing, so the test fails there and does not read past the
    // end of an empty vector.
    const auto named = [&](const char* name) { return game.Named(name).at(0)["params"].dump(); };
    EXPECT_EQ(named("stageFinish_color"), R"({"time":0})");
    EXPECT_EQ(named("stageFinish_trash"), R"({"time":2})");
    EXPECT_EQ(named("upgrade"), R"({"upgrade_name":"speed","value":5,"time":0})");
    EXPECT_EQ(named("distance"), R"({"distance":"AppMetrica","value":12})");
    EXPECT_EQ(game.LinesFrom("End2Stage", 2), (std::vector<std::string>{"End2Stage", "End 2 Stage Time 0"}));
    EXPECT_TRUE(game.log.Contains("--- AppMetrica upgrade speedvalue 5 0"));
    EXPECT_TRUE(game.log.Contains("--- AppMetrica distance AppMetricavalue 12"));
}

} // namespace
