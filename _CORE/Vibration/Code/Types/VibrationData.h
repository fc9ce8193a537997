#pragma once

#include "platform/core/Reflect.h"

namespace CORE::Vibration {

struct VibrationData {
    float currentVibrationVolume = 0.0f; // only zero (off) versus non-zero (on) matters

    REFLECT(VibrationData, currentVibrationVolume)
};

} // namespace CORE::Vibration
