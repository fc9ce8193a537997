#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace platform {

struct ContactPoint {
    glm::vec3 point{0.0f};  // world, halfway between the two surfaces
    glm::vec3 normal{0.0f}; // unit, from the other collider towards this one
    float separation = 0.0f; // negative while the shapes overlap
    REFLECT(ContactPoint, point, normal, separation)
};

// What OnCollisionEnter/Exit receive, seen from the receiving object.
struct Collision {
    Ref<Collider> collider;             // the other object's collider
    std::vector<ContactPoint> contacts; // empty on exit
    glm::vec3 relativeVelocity{0.0f};   // the other's velocity minus this one's, before the step
    REFLECT(Collision, collider, contacts, relativeVelocity)
};

} // namespace platform
