#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"

namespace platform {

// A sprite (a shape or a picture, see Sprite) over the widget's rectangle in a colour.
//   imageType "simple"  the sprite fills the rectangle: shapes stretch, rounded
//                       corners follow the sprite's cornerRadius fraction, pictures
//                       keep their proportions when preserveAspect is set;
//   imageType "sliced"  corners keep their authored size (the sprite's border) while
//                       the middle stretches: panels of any size from one sprite.
class Image final : public Component {
public:
    Ref<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool raycastTarget = true;        // counts for the interface ray cast
    std::string imageType = "simple"; // "simple" or "sliced" ("type" names the component in content)
    bool preserveAspect = true;       // pictures of a simple image keep their proportions
    REFLECT(Image, sprite, color, raycastTarget, imageType, preserveAspect)
};

} // namespace platform
