#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider final : public Collider {
public:
    glm::vec3 center{0.0f}; // in the object's own space
    glm::vec3 size{1.0f};   // in the object's own space, before its scale
    REFLECT(BoxCollider, isTrigger, center, size)

    ColliderShape WorldShape() const override;
    ColliderShape LocalShape() const override;
};

} // namespace platform
