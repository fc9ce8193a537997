/*
 * Joins the haptics settings, the current switch value and the request slots in one component,
 * through which VibrationLogic and VibrationStoreLogic work together without calling each other.
 */
#pragma once

#include "_CORE/Vibration/Code/Settings/VibrationSettings.h"
#include "_CORE/Vibration/Code/Types/VibrationData.h"
#include "_CORE/Vibration/Code/Types/VibrationEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Vibration {

class VibrationFeature final : public platform::Component {
public:
    platform::Ref<VibrationSettings> settings;
    VibrationData data;
    VibrationEvents events;

    REFLECT(VibrationFeature, settings, data, events)
};

} // namespace CORE::Vibration
