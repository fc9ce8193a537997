/*
 * Copies the three stats between StatsFeature's run-time data and their stored record when the
 * store's load and save events come.
 */
#include "_CORE/Stats/Code/StoreStatsLogic.h"

#include "_CORE/Store/Code/StoreUtility.h"
#include "platform/core/Scene.h"

namespace CORE::Stats {

// Subscribed for the whole run: the driver's first load comes at its start, before
// any logic's start could subscribe in time.
void StoreStatsLogic::OnCreate() {
    // Both lookups come before the subscriptions because the handlers use `_feature` unchecked.
    _store = Require<Store::StoreFeature>();
    _feature = Require<StatsFeature>();
    _store->events.OnLoad.Add(this, &StoreStatsLogic::Load);
    _store->events.OnSave.Add(this, &StoreStatsLogic::Save);
}

void StoreStatsLogic::Load() {
    std::optional<SaveData> record = Store::StoreUtility::Load<SaveData>(scene(), _feature->settings->storeKey);
    if (record) {
        _feature->data.stat1 = record->stat1;
        _feature->data.stat2 = record->stat2;
        _feature->data.stat3 = record->stat3;
    } else {
        InitDefaultSettings();
    }
    // Raised whether or not a record was found, so it means that the load has run, not that stored
    // values exist.
    _feature->data.initialized = true;
}

void StoreStatsLogic::Save() {
    SaveData record;
    record.stat1 = _feature->data.stat1;
    record.stat2 = _feature->data.stat2;
    record.stat3 = _feature->data.stat3;
    Store::StoreUtility::Save(scene(), _feature->settings->storeKey, record);
}

// Matches the field defaults of SaveData; change both together, or a record missing a field would
// no longer mean the same as no record.
void StoreStatsLogic::InitDefaultSettings() {
    _feature->data.stat1 = 1;
    _feature->data.stat2 = 1;
    _feature->data.stat3 = 1;
}

} // namespace CORE::Stats
