#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Stats {

// Settings asset of the stats.
class StatsSettings final : public platform::Component {
public:
    std::string storeKey = "stats"; // key of the stats record in the store

    REFLECT(StatsSettings, storeKey)
};

} // namespace CORE::Stats
