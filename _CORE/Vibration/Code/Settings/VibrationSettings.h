#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Vibration {

// Settings asset of haptics.
class VibrationSettings final : public platform::Component {
public:
    std::string storeKey = "vibration"; // reserved for storing the switch; nothing is stored yet
    float volume = 1.0f;                // starting value of the switch: 0 off, anything else on
    float delayNextVibration = 0.2f;    // seconds from one accepted request to the next

    REFLECT(VibrationSettings, storeKey, volume, delayNextVibration)
};

} // namespace CORE::Vibration
