#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace GAME {

// The analytics reporter. The level lifecycle and the gameplay buttons call it
// directly rather than through a slot.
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

    // Do nothing yet: the reporting behind them comes with a later change.
    void LevelStart() {}
    void LevelEnd(bool /*result*/) {}

    REFLECT(AppMetricaSystem, PlayTime, LevelPlayTime, Stage1Time, Stage2Time, Stage3Time, Stage1StartTimer,
            Stage2StartTimer, Stage3StartTimer, IsLevelPlayTimeStartedTimer, isApplicationPaused)
};

} // namespace GAME
