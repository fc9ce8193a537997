#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// A screen-space canvas; widgets are its descendants, drawn in tree order.
class Canvas final : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;
    REFLECT(Canvas, referenceResolution, sortingOrder)
};

} // namespace platform
