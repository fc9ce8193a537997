#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// Stays a sphere under any scale: the radius grows with the largest scale axis.
class SphereCollider final : public Collider {
public:
    glm::vec3 center{0.0f}; // in the object's own space
    float radius = 0.5f;    // before the object's scale
    REFLECT(SphereCollider, isTrigger, center, radius)

    ColliderShape WorldShape() const override;
    ColliderShape LocalShape() const override;
};

} // namespace platform
