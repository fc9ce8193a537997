#pragma once

#include <glm/glm.hpp>

#include "platform/core/Reflect.h"

namespace platform {

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f}; // half the size along each axis
    REFLECT(Bounds, center, extents)

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
};

} // namespace platform
