#include "_CORE/Store/Code/StoreMainLogic.h"

#include "_CORE/Store/Code/StoreUtility.h"
#include "platform/core/Scene.h"

namespace CORE::Store {

// Subscribed for the whole run: the driver's first load comes at its start, before
// any logic's start could subscribe in time.
void StoreMainLogic::OnCreate() {
    _store = Require<StoreFeature>();
    _feature = Require<Main::MainFeature>();
    _store->events.OnLoad.Add(this, &StoreMainLogic::Load);
    _store->events.OnSave.Add(this, &StoreMainLogic::Save);
}

void StoreMainLogic::Load() {
    std::optional<SaveData> record = StoreUtility::Load<SaveData>(scene(), _feature->settings->storeKey);
    if (!record) {
        InitDefaultSettings();
        return;
    }
    _feature->data.timer = record->timer;
    _feature->data.count = record->count;
}

void StoreMainLogic::Save() {
    SaveData record;
    record.timer = _feature->data.timer;
    record.count = _feature->data.count;
    StoreUtility::Save(scene(), _feature->settings->storeKey, record);
}

void StoreMainLogic::InitDefaultSettings() {
    _feature->data.timer = 0;
    _feature->data.count = 0;
}

} // namespace CORE::Store
