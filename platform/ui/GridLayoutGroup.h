#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/ILayoutGroup.h"

namespace platform {

// Children in cells of one size, filled from the upper-left corner along rows
// (startAxis "horizontal") or columns ("vertical"). The column count comes from
// `constraint`: "flexible" (as many as fit the padded width), "fixed-column-count"
// or "fixed-row-count" (constraintCount of them). The block of cells sits in the
// padded rectangle as childAlignment says.
class GridLayoutGroup final : public Component, public ILayoutGroup {
public:
    glm::vec4 padding{0.0f};                    // left, right, top, bottom; canvas units
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};                    // between columns, between rows
    std::string startAxis = "horizontal";       // "horizontal" fills rows first, "vertical" columns
    std::string constraint = "flexible";        // "flexible", "fixed-column-count", "fixed-row-count"
    int constraintCount = 2;
    std::string childAlignment = "upper-left";  // see ChildAlignmentFractions
    REFLECT(GridLayoutGroup, padding, cellSize, spacing, startAxis, constraint, constraintCount, childAlignment)

    std::vector<std::optional<LocalRect>> Arrange(const GameObject& object, glm::vec2 size) const override;
    glm::vec2 PreferredSize(const GameObject& object) const override;

private:
    glm::ivec2 Cells(int children, float innerWidth) const; // columns, rows
};

} // namespace platform
