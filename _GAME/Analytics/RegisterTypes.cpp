/*
 * Enters the analytics reporter, the feature that points to it and the social SDK starter into the
 * type registry the caller passes in.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Analytics/AppMetricaSystem.h"
#include "_GAME/Analytics/FacebookSystem.h"
#include "_GAME/Analytics/GameAnalyticsFeature.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Analytics {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<::GAME::AppMetricaSystem>();
    registry.Add<GameAnalyticsFeature>();
    registry.Add<::GAME::FacebookSystem>();
}

} // namespace GAME::Analytics
