#include "_GAME/Item/InFrontOfTheLens.h"

#include <algorithm>

#include "_GAME/Item/ItemRef.h"

namespace GAME::Item {
namespace {

// How far any part of the item may reach from its pivot: its collider's box, which the
// placement checks treat as the item's body, or a unit when it has none.
float Reach(const ItemRef& item, const glm::vec3& pivot) {
    if (!item.BoxCollider) return 1.0f;
    const platform::ColliderShape box = item.BoxCollider->WorldShape();
    return glm::length(box.center - pivot) + glm::length(box.halfExtents);
}

} // namespace

glm::vec3 InFrontOfTheLens(const platform::Camera& camera, const glm::vec3& point, const ItemRef& item) {
    const platform::Transform& lens = camera.transform();
    const glm::vec3 forward = lens.forward();
    const glm::vec3 pivot = item.Transform ? item.Transform->position() : point;
    const float depth = glm::dot(point - lens.position(), forward);
    const float wanted = camera.nearClipPlane + Reach(item, pivot);
    return point + forward * std::max(0.0f, wanted - depth);
}

} // namespace GAME::Item
