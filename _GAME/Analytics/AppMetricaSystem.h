#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/services/AnalyticsParameters.h"

namespace CORE::Main { class MainFeature; }
namespace GAME::Level { class LevelFeature; }
namespace platform { class AnalyticsClient; }

namespace GAME {

// The analytics reporter. The level lifecycle and the gameplay buttons call it
// directly rather than through a slot. It keeps the play-time counters (none is
// stored), builds each event from the progress record, hands it to the scene's
// analytics client and writes a debug line for each report.
class AppMetricaSystem final : public platform::Component {
public:
    float PlayTime = 0.0f;                    // seconds of this run, counted while focused and not paused
    float LevelPlayTime = 0.0f;               // seconds of the current level, while its timer runs and not paused
    float Stage1Time = 0.0f;                  // seconds, while Stage1StartTimer is set (also when paused)
    float Stage2Time = 0.0f;
    float Stage3Time = 0.0f;
    bool Stage1StartTimer = false;
    bool Stage2StartTimer = false;
    bool Stage3StartTimer = false;
    bool IsLevelPlayTimeStartedTimer = false; // the level timer runs
    bool isApplicationPaused = false;         // paused or without focus

    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

    void LevelStart();
    // Reports "level_finish"; its "result" is always "Win", whatever `result` says.
    void LevelEnd(bool result);
    void LevelComplete() { LevelEnd(true); }
    void LevelFail() { LevelEnd(false); }
    void LevelStartPlayTimeTimer();
    void LevelEndPlayTimeTimer() { IsLevelPlayTimeStartedTimer = false; }
    void StatUpgraded(const std::string& name, std::int32_t value);
    void DistanceStep(std::int32_t value);
    void GamePlayTime();

    void Stage1TimerStart();
    void Stage2TimerStart();
    void Stage3TimerStart();
    void Stage1TimerEnd() { Stage1StartTimer = false; }
    void Stage2TimerEnd() { Stage2StartTimer = false; }
    void Stage3TimerEnd() { Stage3StartTimer = false; }
    void Stage1Timer();
    void Stage2Timer();
    void Stage3Timer();
    // The stage events wait in the client's queue for a later flush.
    void End1Stage();
    void End2Stage();
    void End3Stage();

    REFLECT(AppMetricaSystem, PlayTime, LevelPlayTime, Stage1Time, Stage2Time, Stage3Time, Stage1StartTimer,
            Stage2StartTimer, Stage3StartTimer, IsLevelPlayTimeStartedTimer, isApplicationPaused)

private:
    std::string LevelName() const;
    // The seven parameters that "level_start" and "level_finish" share.
    platform::AnalyticsParameters LevelParameters() const;
    void Report(const char* name, const platform::AnalyticsParameters& parameters, bool flush);

    CORE::Main::MainFeature* _main = nullptr;
    Level::LevelFeature* _levelFeature = nullptr;
    platform::AnalyticsClient* _client = nullptr;
};

} // namespace GAME
