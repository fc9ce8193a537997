#pragma once

#include <glm/glm.hpp>

#include "platform/core/Reflect.h"

namespace platform {

// One pointer event on a widget, as the event system hands it to a handler.
struct PointerEventData {
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    int pointerId = 0;
    bool dragging = false;
    REFLECT(PointerEventData, position, delta, pressPosition, pointerId, dragging)
};

} // namespace platform
