/*
 * Adds the stats settings, the stats feature and the logic that keeps their record to the given
 * registry.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_CORE/Stats/Code/StatsFeature.h"
#include "_CORE/Stats/Code/StoreStatsLogic.h"
#include "platform/content/TypeRegistry.h"

namespace CORE::Stats {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<StatsSettings>();
    registry.Add<StatsFeature>();
    registry.Add<StoreStatsLogic>();
}

} // namespace CORE::Stats
