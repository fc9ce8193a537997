/*
 * Joins the rig's camera list on enabling, leaves it on disabling, and reads the aspect from the
 * main camera.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"

namespace platform {

float VirtualCamera::aspect() const {
    const Camera* main = Camera::Main(scene());
    // Without a main camera the view counts as square.
    return main ? main->aspect() : 1.0f;
}

void VirtualCamera::OnEnable() { scene().System<CameraRig>().Add(*this); }

void VirtualCamera::OnDisable() {
    if (auto* rig = scene().FindSystem<CameraRig>()) rig->Remove(*this);
}

} // namespace platform
