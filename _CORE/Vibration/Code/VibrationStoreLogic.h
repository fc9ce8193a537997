#pragma once

#include "_CORE/Vibration/Code/Types/VibrationState.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Vibration {

class VibrationFeature;

// The haptics switch: on from the settings at creation, then, at start, as stored
// under the settings' key; each later change of the switch is stored again.
class VibrationStoreLogic final : public platform::Component {
public:
    // The stored switch: 1 on, 0 off.
    struct VibrationStore {
        float Volume = 1.0f;
        REFLECT(VibrationStore, Volume)
    };

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void InitDefaultSettings();
    void SaveVibrationState(VibrationState state);

    REFLECT(VibrationStoreLogic)

private:
    VibrationFeature* _feature = nullptr;
};

} // namespace CORE::Vibration
