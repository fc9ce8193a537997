#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"

namespace platform {

class Image final : public Component {
public:
    Ref<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool raycastTarget = true; // counts for the interface ray cast
    REFLECT(Image, sprite, color, raycastTarget)
};

} // namespace platform
