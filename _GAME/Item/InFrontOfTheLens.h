#pragma once

#include <glm/glm.hpp>

#include "platform/render/Camera.h"

namespace GAME::Item {

class ItemRef;

// A dragged item with no surface under the finger floats under the pointer near the
// camera. Placed on the camera's own plane, as the drags aim it, half of it lies behind
// the lens and only a cross-section shows; this moves the point along the view, which
// an orthographic lens does not see, until the whole item is in front of the near plane.
glm::vec3 InFrontOfTheLens(const platform::Camera& camera, const glm::vec3& point, const ItemRef& item);

} // namespace GAME::Item
