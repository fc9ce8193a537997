#pragma once

#include "platform/core/Component.h"
#include "platform/render/CameraState.h"

namespace platform {

class VirtualCamera;

// The rig's stages, in the order it runs them each frame.
enum class CameraRigStage {
    Body = 0,     // places the camera
    Aim = 1,      // turns it
    Noise = 2,    // shake (none is authored; the hook is there)
    Finalize = 3, // after everything, before the main camera takes the state
};

// A component on a virtual camera's object that the rig calls after each of its
// stages, to adjust the state it is computing (lock an axis, add an offset).
class CameraRigExtension : public Component {
public:
    virtual void PostPipelineStageCallback(VirtualCamera& virtualCamera, CameraRigStage stage, CameraState& state,
                                           float deltaTime) = 0;
};

} // namespace platform
