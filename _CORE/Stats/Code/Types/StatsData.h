#pragma once

#include <cstdint>

#include "platform/core/Reflect.h"

namespace CORE::Stats {

// Run-time stats, persisted in the stats record. They start at zero; the record
// load gives them 1, 1, 1 when nothing is stored.
struct StatsData {
    std::int32_t stat1 = 0;
    std::int32_t stat2 = 0;
    std::int32_t stat3 = 0;
    bool initialized = false; // raised by the record load

    REFLECT(StatsData, stat1, stat2, stat3, initialized)
};

} // namespace CORE::Stats
