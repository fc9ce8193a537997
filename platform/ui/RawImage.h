#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// An image drawn from a texture rather than a sprite (item pictures in the bar).
class RawImage final : public Component {
public:
    std::string texture;
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    REFLECT(RawImage, texture, color, raycastTarget)
};

} // namespace platform
