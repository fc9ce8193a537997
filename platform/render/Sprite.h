#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// A sprite asset: the root component of a small template file.
// Shapes: "rect", "rounded", "circle" (drawn by the renderer), or a picture name
// ("icon-home", "icon-gear": content/images/<name>.png).
class Sprite final : public Component {
public:
    std::string shape = "rounded";
    float cornerRadius = 0.2f;   // of the shorter side, for "rounded"
    glm::vec4 tint{1.0f};        // multiplied with the image colour
    // For sliced images: the corners that keep their size. For a picture, its edges
    // in picture pixels (left, bottom, right, top); for "rounded", border.x is the
    // corner radius. Both in canvas units at pixelsPerUnit picture pixels a unit.
    glm::vec4 border{0.0f};
    float pixelsPerUnit = 1.0f;
    REFLECT(Sprite, shape, cornerRadius, tint, border, pixelsPerUnit)
};

} // namespace platform
