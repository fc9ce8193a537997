#include "_CORE/UserCamera/Code/CameraFeature.h"

#include "platform/core/Scene.h"

namespace CORE::UserCamera {

void CameraFeature::OnCreate() {
    // The scene may name its camera; otherwise the feature takes the main one.
    if (!CameraMain) CameraMain = platform::Ref<platform::Camera>(platform::Camera::Main(scene()));
}

} // namespace CORE::UserCamera
