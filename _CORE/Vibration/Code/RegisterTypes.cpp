/*
 * Adds the haptics settings, the feature and its two logics to the type registry; the data, event
 * and enum types get no entry of their own here.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_CORE/Vibration/Code/VibrationFeature.h"
#include "_CORE/Vibration/Code/VibrationLogic.h"
#include "_CORE/Vibration/Code/VibrationStoreLogic.h"
#include "platform/content/TypeRegistry.h"

namespace CORE::Vibration {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<VibrationSettings>();
    registry.Add<VibrationFeature>();
    registry.Add<VibrationLogic>();
    registry.Add<VibrationStoreLogic>();
}

} // namespace CORE::Vibration
