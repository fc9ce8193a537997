/*
 * Gives the haptics switch its starting value, replaces it with the stored one if there is a
 * record, and saves it after later change requests.
 */
#include "_CORE/Vibration/Code/VibrationStoreLogic.h"

#include "_CORE/Store/Code/StoreUtility.h"
#include "_CORE/Vibration/Code/VibrationFeature.h"
#include "platform/core/Scene.h"

namespace CORE::Vibration {

void VibrationStoreLogic::OnCreate() {
    _feature = Require<VibrationFeature>();
    InitDefaultSettings();
}

void VibrationStoreLogic::OnStart() {
    // Restored before this logic listens, so restoring does not write the record back.
    if (auto stored = CORE::Store::StoreUtility::Load<VibrationStore>(scene(), _feature->settings->storeKey))
        _feature->events.OnChangeVibrationState.Invoke(stored->Volume != 0.0f ? VibrationState::On : VibrationState::Off);
    // VibrationLogic subscribes to this slot in OnCreate, so its handler is already in place when
    // the restored state is invoked above.
    _feature->events.OnChangeVibrationState.Add(this, &VibrationStoreLogic::SaveVibrationState);
}

void VibrationStoreLogic::OnDisable() {
    _feature->events.OnChangeVibrationState.Remove(this, &VibrationStoreLogic::SaveVibrationState);
}

void VibrationStoreLogic::InitDefaultSettings() {
    _feature->data.currentVibrationVolume = _feature->settings->volume;
}

void VibrationStoreLogic::SaveVibrationState(VibrationState state) {
    if (state == VibrationState::None) return;
    // The saved value comes from the data, not from `state`, so VibrationLogic must have applied
    // the change already. Any non-zero volume is stored as 1, for example 0.5 becomes 1.
    const VibrationStore record{_feature->data.currentVibrationVolume != 0.0f ? 1.0f : 0.0f};
    CORE::Store::StoreUtility::Save(scene(), _feature->settings->storeKey, record);
}

} // namespace CORE::Vibration
