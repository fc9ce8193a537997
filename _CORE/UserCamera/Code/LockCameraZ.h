#pragma once

#include "platform/core/Reflect.h"
#include "platform/render/CameraRigExtension.h"

// An extension of the virtual camera: after the rig's body stage it holds the chosen
// axes of the camera position at fixed values, whatever the camera logic writes to the
// virtual camera on those axes. With the defaults nothing is locked.
class LockCameraZ final : public platform::CameraRigExtension {
public:
    float m_XPosition = 10.0f;
    float m_YPosition = 10.0f;
    float m_ZPosition = 10.0f;
    bool m_LockX = false;
    bool m_LockY = false;
    bool m_LockZ = false;

    REFLECT(LockCameraZ, m_XPosition, m_YPosition, m_ZPosition, m_LockX, m_LockY, m_LockZ)

    void PostPipelineStageCallback(platform::VirtualCamera& virtualCamera, platform::CameraRigStage stage,
                                   platform::CameraState& state, float deltaTime) override;
};
