#pragma once

#include <glm/glm.hpp>

#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace platform {

class Scene;

struct RaycastHit {
    glm::vec3 point{0.0f};  // world
    glm::vec3 normal{0.0f}; // unit, the surface's outward normal
    float distance = 0.0f;  // from the ray's origin, world units
    Ref<Collider> collider;
    REFLECT(RaycastHit, point, normal, distance, collider)
};

namespace Physics {

// The nearest collider along the ray within `maxDistance` (may be infinite) whose
// object's layer is in `mask`. Trigger colliders, disabled colliders and colliders
// that contain the origin are not hit. `direction` need not be unit length; a zero
// direction hits nothing. Sees transforms as they are at the call.
bool Raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             LayerMask mask, RaycastHit& hit);

} // namespace Physics
} // namespace platform
