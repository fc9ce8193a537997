/*
 * Counts play time and turns calls from the game into analytics events and log lines. OnCreate has
 * to run first, because it fetches the features and the client that the reports use. Each frame
 * OnUpdate advances the counters, and the report methods read them as whole seconds. Level events
 * are built from LevelesLoadedData, and pausing the application also writes to that record and
 * asks for a save.
 */
#include "_GAME/Analytics/AppMetricaSystem.h"

#include <cmath>
#include <limits>

#include "_CORE/Main/Code/MainFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/AnalyticsClient.h"

namespace GAME {
namespace {

// Durations are reported as whole seconds, truncated toward zero to a 32-bit int.
std::int32_t WholeSeconds(float seconds) {
    // Casting NaN, an infinity or an out-of-range value to an integer is undefined behaviour, so
    // the first two give 0 here and the range is clamped below.
    if (!std::isfinite(seconds)) return 0;
    const double truncated = std::trunc(static_cast<double>(seconds));
    // Compared as double, which holds the 32-bit limits exactly, while float would round the
    // maximum up. 59.9 gives 59, and 3e9 gives 2147483647.
    if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(std::int32_t value) { return std::to_string(value); }

void Line(const std::string& text) { platform::Log::Info(text); }

} // namespace

void AppMetricaSystem::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _levelFeature = Require<Level::LevelFeature>();
    _client = &scene().System<platform::AnalyticsClient>();
}

void AppMetricaSystem::OnUpdate() {
    // The stage timers have to stay above the pause check; below it they would stop whenever the
    // application loses focus.
    Stage1Timer();
    Stage2Timer();
    Stage3Timer();
    if (isApplicationPaused) return;
    const float dt = scene().time.deltaTime;
    PlayTime += dt;
    if (IsLevelPlayTimeStartedTimer) LevelPlayTime += dt;
}

void AppMetricaSystem::OnApplicationPause(bool paused) {
    Line("OnApplicationPause " + Text(paused));
    isApplicationPaused = paused;
    if (!paused) return;
    // Sent before the load check, so the play time is reported even when there is no loaded record
    // to save.
    GamePlayTime();
    // Before the stored record is loaded, the record in memory holds only the authored
    // defaults: saving it would overwrite the player's progress.
    if (!_levelFeature->data.levelStoreInitialized) return;
    // Has to be set before the invoke to be part of the save; within this class only LevelStart
    // puts "Win" back.
    _levelFeature->LevelesLoadedData.GameResult = "Leave";
    _levelFeature->SaveStoreLevelEvent.Invoke(); // saves the record with "Leave" and the progress so far
}

// Writes the same flag as OnApplicationPause, so whichever callback comes last decides whether the
// run and level counters advance.
void AppMetricaSystem::OnApplicationFocus(bool hasFocus) { isApplicationPaused = !hasFocus; }

// Gives an empty name when there is no current level, so reports can still be built then.
std::string AppMetricaSystem::LevelName() const {
    return _levelFeature->currentLevel ? _levelFeature->currentLevel->Name : std::string();
}

// "level_number" and "level_count" carry the same LevelInfinityAmount; difficulty, random and type
// are constants.
platform::AnalyticsParameters AppMetricaSystem::LevelParameters() const {
    const auto& record = _levelFeature->LevelesLoadedData;
    return {
        {"level_number", record.LevelInfinityAmount},
        {"level_name", LevelName()},
        {"level_count", record.LevelInfinityAmount},
        {"level_diff", std::string("easy")},
        {"level_loop", record.LoopCount},
        {"level_random", std::int32_t{0}},
        {"level_type", std::string("normal")},
    };
}

void AppMetricaSystem::Report(const char* name, const platform::AnalyticsParameters& parameters, bool flush) {
    _client->Report(name, parameters);
    if (flush) _client->Flush();
}

void AppMetricaSystem::LevelStart() {
    LevelPlayTime = 0.0f;
    IsLevelPlayTimeStartedTimer = true;
    const auto& record = _levelFeature->LevelesLoadedData;
    Line("--- AppMetrica level_start " + LevelName() + " " + Text(_main->data.count) + " " + "0");
    Report("level_start", LevelParameters(), true);
    Line("level_number " + Text(record.LevelInfinityAmount));
    Line("level_name " + LevelName());
    Line("level_count " + Text(record.LevelInfinityAmount));
    Line("level_loop " + Text(record.LoopCount));
    // Presets the outcome for the level: a pause may replace it with "Leave", and LevelEnd logs
    // whichever value is there.
    _levelFeature->LevelesLoadedData.GameResult = "Win";
}

void AppMetricaSystem::LevelEnd(bool result) {
    // Only stops the counting; LevelPlayTime keeps its value for the report below until the next
    // level or timer start clears it.
    IsLevelPlayTimeStartedTimer = false;
    const auto& record = _levelFeature->LevelesLoadedData;
    Line("--- AppMetrica level_finish " + std::string("0") + " " + Text(_main->data.count) + " " + "0" + " " +
         Text(result) + " " + Text(WholeSeconds(PlayTime)) + " " + "100");
    platform::AnalyticsParameters parameters = LevelParameters();
    parameters.emplace_back("result", std::string("Win"));
    // The event carries the level's time, while the first log line above prints the time of the
    // whole run: a level of 75.8 s in a run of 300.2 s sends 75 and logs 300.
    parameters.emplace_back("time", WholeSeconds(LevelPlayTime));
    parameters.emplace_back("progress", record.LeaveGameProgess);
    Report("level_finish", parameters, true);
    Line("level_number " + Text(record.LevelInfinityAmount));
    Line("level_name " + LevelName());
    Line("level_count " + Text(record.LevelInfinityAmount));
    Line("level_loop " + Text(record.LoopCount));
    Line("LevelPlayTime " + Text(WholeSeconds(LevelPlayTime)));
    Line("progress " + Text(record.LeaveGameProgess));
    Line("result " + record.GameResult);
}

// Restarts the level counter as LevelStart does, but sends no event and leaves GameResult alone.
void AppMetricaSystem::LevelStartPlayTimeTimer() {
    LevelPlayTime = 0.0f;
    IsLevelPlayTimeStartedTimer = true;
}

void AppMetricaSystem::StatUpgraded(const std::string& name, std::int32_t value) {
    Line("--- AppMetrica upgrade " + name + "value " + Text(value) + " " + Text(WholeSeconds(PlayTime)));
    // "time" is the play time of the whole run, not of the current level.
    Report("upgrade", {{"upgrade_name", name}, {"value", value}, {"time", WholeSeconds(PlayTime)}}, true);
}

// The "distance" parameter is the name of the game object that holds this component, so renaming
// that object changes the reported data.
void AppMetricaSystem::DistanceStep(std::int32_t value) {
    Line("--- AppMetrica distance " + gameObject().name + "value " + Text(value));
    Report("distance", {{"distance", gameObject().name}, {"value", value}}, true);
}

// PlayTime is not cleared here, so each event carries the running total: pauses at 60 s and 150 s
// send 60 and 150, not 60 and 90.
void AppMetricaSystem::GamePlayTime() {
    Line("--- AppMetrica playtime " + Text(WholeSeconds(PlayTime)));
    Report("playtime", {{"time", WholeSeconds(PlayTime)}}, true);
}

// Starting again in the middle of a stage drops the time counted so far. The three timers are
// independent and may run at once.
void AppMetricaSystem::Stage1TimerStart() {
    Stage1Time = 0.0f;
    Stage1StartTimer = true;
}
void AppMetricaSystem::Stage2TimerStart() {
    Stage2Time = 0.0f;
    Stage2StartTimer = true;
}
void AppMetricaSystem::Stage3TimerStart() {
    Stage3Time = 0.0f;
    Stage3StartTimer = true;
}

// Adds a whole frame's time per call, and OnUpdate already calls it each frame; a further call in
// the same frame would count that frame twice.
void AppMetricaSystem::Stage1Timer() {
    if (Stage1StartTimer) Stage1Time += scene().time.deltaTime;
}
void AppMetricaSystem::Stage2Timer() {
    if (Stage2StartTimer) Stage2Time += scene().time.deltaTime;
}
void AppMetricaSystem::Stage3Timer() {
    if (Stage3StartTimer) Stage3Time += scene().time.deltaTime;
}

// Stops the timer but keeps Stage1Time, so another call before the next start would send the same
// time again.
void AppMetricaSystem::End1Stage() {
    Report("stageFinish_trash", {{"time", WholeSeconds(Stage1Time)}}, false);
    Stage1StartTimer = false;
}

void AppMetricaSystem::End2Stage() {
    Line("End2Stage");
    Report("stageFinish_color", {{"time", WholeSeconds(Stage2Time)}}, false);
    Stage2StartTimer = false;
    Line("End 2 Stage Time " + Text(WholeSeconds(Stage2Time)));
}

void AppMetricaSystem::End3Stage() {
    Report("stageFinish_place", {{"time", WholeSeconds(Stage3Time)}}, false);
    Stage3StartTimer = false;
}

} // namespace GAME
