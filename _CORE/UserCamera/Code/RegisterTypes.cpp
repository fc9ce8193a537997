#include "Core/Registration/SubsystemTypes.h"

#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "platform/content/TypeRegistry.h"

namespace CORE::UserCamera {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<CameraSettings>();
    registry.Add<CameraRef>();
    registry.Add<CameraFeature>();
}

} // namespace CORE::UserCamera
