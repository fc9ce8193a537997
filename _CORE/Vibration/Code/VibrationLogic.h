#pragma once

#include "_CORE/Vibration/Code/Types/VibrationState.h"
#include "_CORE/Vibration/Code/Types/VibrationType.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Vibration {

class VibrationFeature;

// Turns a requested strength into one of the three impact presets, at most one per
// `delayNextVibration` seconds, and only while the switch is on. Its handlers stay for
// the whole run.
class VibrationLogic final : public platform::Component {
public:
    void OnCreate() override;

    void VibrationPlay(VibrationType vibrationType);
    void ChangeVibrationState(VibrationState state);

    REFLECT(VibrationLogic)

private:
    VibrationFeature* _feature = nullptr;
    double _timeNextVibration = 0.0; // game seconds; earlier requests are ignored
};

} // namespace CORE::Vibration
