#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/ILayoutGroup.h"

namespace platform {

// Children one under another, top to bottom, `spacing` apart inside the padding.
// Each keeps its own height (its size delta) unless childForceExpandHeight shares
// the column out evenly, and its own width unless childForceExpandWidth fills it.
// The column sits in the padded rectangle as childAlignment says.
class VerticalLayoutGroup final : public Component, public ILayoutGroup {
public:
    glm::vec4 padding{0.0f};                    // left, right, top, bottom; canvas units
    float spacing = 0.0f;                       // between neighbours
    std::string childAlignment = "upper-left";  // see ChildAlignmentFractions
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    REFLECT(VerticalLayoutGroup, padding, spacing, childAlignment, childForceExpandWidth, childForceExpandHeight)

    std::vector<std::optional<LocalRect>> Arrange(const GameObject& object, glm::vec2 size) const override;
    glm::vec2 PreferredSize(const GameObject& object) const override;
};

} // namespace platform
