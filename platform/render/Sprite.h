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
    REFLECT(Sprite, shape, cornerRadius, tint)
};

} // namespace platform
