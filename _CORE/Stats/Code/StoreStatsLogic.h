#pragma once

#include <cstdint>

#include "_CORE/Stats/Code/StatsFeature.h"
#include "_CORE/Store/Code/StoreFeature.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Stats {

// Keeps StatsData.stat1..stat3 in the stats record, loading and saving when the store
// driver says so.
class StoreStatsLogic final : public platform::Component {
public:
    void OnCreate() override;

    void Load();
    void Save();
    void InitDefaultSettings();

    REFLECT(StoreStatsLogic)

private:
    // The stored record; its fields are the JSON keys.
    struct SaveData {
        // The defaults of a missing record, so that a record missing a field means the same.
        std::int32_t stat1 = 1;
        std::int32_t stat2 = 1;
        std::int32_t stat3 = 1;

        REFLECT(SaveData, stat1, stat2, stat3)
    };

    Store::StoreFeature* _store = nullptr;
    StatsFeature* _feature = nullptr;
};

} // namespace CORE::Stats
