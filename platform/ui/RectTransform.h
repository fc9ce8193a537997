#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// The rectangle of a widget in its parent's rectangle, in canvas units (the canvas
// has a reference resolution of 1080 x 1920, scaled to the screen).
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    REFLECT(RectTransform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)
};

} // namespace platform
