#include "_CORE/Wallet/Code/StoreWalletLogic.h"

#include "_CORE/Store/Code/StoreUtility.h"
#include "platform/core/Scene.h"

namespace CORE::Wallet {

// Subscribed for the whole run: the driver's first load comes at its start, before
// any logic's start could subscribe in time.
void StoreWalletLogic::OnCreate() {
    _store = Require<Store::StoreFeature>();
    _feature = Require<WalletFeature>();
    _store->events.OnLoad.Add(this, &StoreWalletLogic::Load);
    _store->events.OnSave.Add(this, &StoreWalletLogic::Save);
}

void StoreWalletLogic::Load() {
    std::optional<SaveData> record = Store::StoreUtility::Load<SaveData>(scene(), _feature->settings->storeKey);
    if (record) _feature->data.money = record->money;
    else InitDefaultSettings();
    _feature->data.initialized = true;
}

void StoreWalletLogic::Save() {
    SaveData record;
    record.money = _feature->data.money;
    Store::StoreUtility::Save(scene(), _feature->settings->storeKey, record);
}

void StoreWalletLogic::InitDefaultSettings() { _feature->data.money = 0; }

} // namespace CORE::Wallet
