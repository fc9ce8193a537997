/*
 * Adds the camera's settings, scene reference, feature, logic and rig extension types to the
 * registry the caller passes in.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_CORE/UserCamera/Code/CameraControlLogic.h"
#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_CORE/UserCamera/Code/CameraInitializeLogic.h"
#include "_CORE/UserCamera/Code/LockCameraZ.h"
#include "platform/content/TypeRegistry.h"

namespace CORE::UserCamera {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<CameraSettings>();
    registry.Add<CameraRef>();
    registry.Add<CameraFeature>();
    registry.Add<CameraInitializeLogic>();
    registry.Add<CameraControlLogic>();
    // LockCameraZ is declared at global scope, outside CORE::UserCamera, hence the leading colons.
    registry.Add<::LockCameraZ>();
}

} // namespace CORE::UserCamera
