#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

class Text final : public Component {
public:
    std::string text;
    float fontSize = 48.0f;     // canvas units
    glm::vec4 color{1.0f};
    std::string alignment = "center"; // "left", "center", "right"
    bool raycastTarget = false;
    REFLECT(Text, text, fontSize, color, alignment, raycastTarget)
};

} // namespace platform
