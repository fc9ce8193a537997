#include "_CORE/UserCamera/Code/LockCameraZ.h"

void LockCameraZ::PostPipelineStageCallback(platform::VirtualCamera& /*virtualCamera*/, platform::CameraRigStage stage,
                                            platform::CameraState& state, float /*deltaTime*/) {
    // Only the body stage places the camera; later stages leave the position alone.
    if (stage != platform::CameraRigStage::Body) return;
    if (m_LockX) state.rawPosition.x = m_XPosition;
    if (m_LockY) state.rawPosition.y = m_YPosition;
    if (m_LockZ) state.rawPosition.z = m_ZPosition;
}
