#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// A label inside the widget's rectangle, in the interface font (a rounded display
// face with a wide fallback). Words wrap at the rectangle's width unless `wrap` is
// off (explicit newlines always break); lines align as `alignment` says and the
// block sits in the rectangle's height as `verticalAlignment` says. With
// `shrinkToFit` a text too big for its rectangle is drawn smaller until it fits.
class Text final : public Component {
public:
    std::string text;
    float fontSize = 48.0f;     // canvas units
    glm::vec4 color{1.0f};
    std::string alignment = "center";         // "left", "center", "right"
    bool raycastTarget = false;
    std::string verticalAlignment = "middle"; // "top", "middle", "bottom"
    bool wrap = true;
    bool shrinkToFit = false;
    REFLECT(Text, text, fontSize, color, alignment, raycastTarget, verticalAlignment, wrap, shrinkToFit)
};

} // namespace platform
