#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/ILayoutGroup.h"

namespace platform {

// What horizontal and vertical layout groups share: children in one line.
struct LineLayout {
    bool vertical = false;        // a column, top to bottom; else a row, left to right
    glm::vec4 padding{0.0f};      // left, right, top, bottom
    float spacing = 0.0f;
    std::string_view childAlignment = "upper-left";
    bool expandWidth = false;     // children share out (a row) or fill (a column) the width
    bool expandHeight = false;

    std::vector<std::optional<LocalRect>> Arrange(const GameObject& object, glm::vec2 size) const;
    glm::vec2 PreferredSize(const GameObject& object) const;
};

} // namespace platform
