#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// What the camera rig computes for the main camera in one frame. Each stage of the
// rig fills its part; extensions may change any of it after each stage.
struct CameraState {
    glm::vec3 rawPosition{0.0f};                  // world position (the body stage)
    glm::quat rawOrientation{1.0f, 0.0f, 0.0f, 0.0f}; // world rotation (the aim stage)
    float orthographicSize = 5.0f;                // lens: half the view height, world units
};

} // namespace platform
