#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A cylinder with round ends along one local axis. The radius grows with the larger
// scale of the two other axes; a height under 2 * radius makes a sphere.
class CapsuleCollider final : public Collider {
public:
    glm::vec3 center{0.0f}; // in the object's own space
    float radius = 0.5f;    // before the object's scale
    float height = 2.0f;    // end to end, caps included, before the object's scale
    int direction = 1;      // local axis: 0 x, 1 y, 2 z
    REFLECT(CapsuleCollider, isTrigger, center, radius, height, direction)

    ColliderShape WorldShape() const override;
    ColliderShape LocalShape() const override;
};

} // namespace platform
