#pragma once

#include "_CORE/Stats/Code/Settings/StatsSettings.h"
#include "_CORE/Stats/Code/Types/StatsData.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Stats {

class StatsFeature final : public platform::Component {
public:
    platform::Ref<StatsSettings> settings;
    StatsData data;

    // Removes the stats record from the store (a developer's reset control).
    void ClearStoredData();

    REFLECT(StatsFeature, settings, data)
};

} // namespace CORE::Stats
