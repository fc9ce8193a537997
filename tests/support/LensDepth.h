#pragma once

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "_GAME/Item/ItemRef.h"
#include "platform/render/Camera.h"

namespace testsupport {

// How far in front of the camera the nearest corner of the item's collider box lies:
// below the near plane's distance, the lens cuts the item.
inline float NearestDepth(const platform::Camera& camera, const GAME::Item::ItemRef& item) {
    const platform::ColliderShape box = item.BoxCollider->WorldShape();
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    float nearest = std::numeric_limits<float>::max();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const glm::vec3 at = box.center + box.rotation * (sign * box.halfExtents);
        nearest = std::min(nearest, glm::dot(at - eye, forward));
    }
    return nearest;
}

} // namespace testsupport
