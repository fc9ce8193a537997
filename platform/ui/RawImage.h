#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// An image drawn from a texture (a picture name) rather than a sprite: item
// pictures in the bar. It fits its rectangle keeping the picture's proportions;
// uvRect picks the part of the texture shown (x, y, width, height in [0, 1]).
class RawImage final : public Component {
public:
    std::string texture;
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    REFLECT(RawImage, texture, color, raycastTarget, uvRect)
};

} // namespace platform
