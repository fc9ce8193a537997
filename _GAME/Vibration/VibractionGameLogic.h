#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Vibration { class VibrationFeature; }

namespace GAME::Vibration {

class VibrationGameFeature;

// The game's haptic moments: a medium pulse when a dragged item is let go and when
// the character turns happy, plus the optional test buttons.
class VibractionGameLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void NormalMiddleVibrate();
    void NormalLongVibrate();
    void HighShortVibrate();

    REFLECT(VibractionGameLogic)

private:
    CORE::Vibration::VibrationFeature* _coreVibrationFeature = nullptr;
    VibrationGameFeature* _feature = nullptr;
};

} // namespace GAME::Vibration
