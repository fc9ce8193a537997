#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/VirtualCamera.h"

namespace CORE::UserCamera {

// Scene reference holder of the rig's virtual camera, the one all camera logic moves.
class CameraRef final : public platform::Component {
public:
    platform::Ref<platform::VirtualCamera> virtualCamera;

    REFLECT(CameraRef, virtualCamera)
};

} // namespace CORE::UserCamera
