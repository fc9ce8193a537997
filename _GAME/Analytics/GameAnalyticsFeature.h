#pragma once

#include "_GAME/Analytics/AppMetricaSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace GAME::Analytics {

// How other logics reach the analytics reporter.
class GameAnalyticsFeature final : public platform::Component {
public:
    platform::Ref<::GAME::AppMetricaSystem> AppMetricaSystem; // authored

    REFLECT(GameAnalyticsFeature, AppMetricaSystem)
};

} // namespace GAME::Analytics
