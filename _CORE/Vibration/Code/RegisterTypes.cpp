#include "Core/Registration/SubsystemTypes.h"

#include "_CORE/Vibration/Code/VibrationFeature.h"
#include "platform/content/TypeRegistry.h"

namespace CORE::Vibration {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<VibrationSettings>();
    registry.Add<VibrationFeature>();
}

} // namespace CORE::Vibration
