/*
 * Places the active children in equal cells and reports the size such a grid needs. Arrange and
 * PreferredSize each take columns and rows from Cells, then replace them for vertical filling with
 * a fixed row count, so a change to the grid's shape in one belongs in the other too.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"

namespace platform {
namespace {

int ActiveChildren(const GameObject& object) {
    int count = 0;
    for (const Transform* child : object.transform().children()) count += child->gameObject().activeSelf();
    return count;
}

// Rounds up, for a not negative and b positive: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

} // namespace

glm::ivec2 GridLayoutGroup::Cells(int children, float innerWidth) const {
    const int fixed = std::max(1, constraintCount);
    int columns = 1;
    if (constraint == "fixed-column-count") columns = fixed;
    else if (constraint == "fixed-row-count") columns = CeilDiv(std::max(children, 1), fixed);
    else {
        const float step = cellSize.x + spacing.x;
        // The last column has no spacing after it, so one spacing is added to the width first:
        // cells of 100 with spacing 10 in a width of 320 give 330 / 110 = 3.
        columns = step > 0.0f ? static_cast<int>(std::floor((innerWidth + spacing.x) / step)) : 1;
    }
    // No more columns than children, so alignment works on the width really used.
    columns = std::clamp(columns, 1, std::max(children, 1));
    return {columns, CeilDiv(std::max(children, 1), columns)};
}

std::vector<std::optional<LocalRect>> GridLayoutGroup::Arrange(const GameObject& object, glm::vec2 size) const {
    const auto& children = object.transform().children();
    // One slot per child at the same index; inactive children keep an empty one.
    std::vector<std::optional<LocalRect>> out(children.size());
    const int count = ActiveChildren(object);
    if (count == 0) return out;
    const glm::vec2 inner = glm::max(size - glm::vec2(padding.x + padding.y, padding.z + padding.w), glm::vec2(0.0f));
    glm::ivec2 cells = Cells(count, inner.x);
    // Filling columns first: as many rows as the constraint allows, then columns.
    const bool byColumn = startAxis == "vertical";
    // Cells would give 4 children under 3 rows a 2 x 2 grid; filling by column needs all 3 rows,
    // hence 2 x 3.
    if (byColumn && constraint == "fixed-row-count") cells = {CeilDiv(count, std::max(1, constraintCount)), std::max(1, constraintCount)};
    const glm::vec2 block = glm::vec2(cells) * cellSize + glm::vec2(cells - 1) * spacing;
    const glm::vec2 align = ChildAlignmentFractions(childAlignment);
    // Here y grows upwards from the bottom padding: align.y 1 puts the block's top at the padded
    // top, 0 its bottom at the padded bottom.
    const glm::vec2 topLeft(padding.x + (inner.x - block.x) * align.x, padding.w + inner.y - (inner.y - block.y) * (1.0f - align.y));

    int n = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->gameObject().activeSelf()) continue;
        const int column = byColumn ? n / cells.y : n % cells.x;
        const int row = byColumn ? n % cells.y : n / cells.x;
        ++n;
        // The row + 1 reaches the cell's lower edge, measured down from topLeft.
        const glm::vec2 offset(static_cast<float>(column) * (cellSize.x + spacing.x), static_cast<float>(row + 1) * cellSize.y + static_cast<float>(row) * spacing.y);
        out[i] = LocalRect{{topLeft.x + offset.x, topLeft.y - offset.y}, cellSize};
    }
    return out;
}

glm::vec2 GridLayoutGroup::PreferredSize(const GameObject& object) const {
    const int count = ActiveChildren(object);
    if (count == 0) return {padding.x + padding.y, padding.z + padding.w};
    glm::ivec2 cells = Cells(count, std::numeric_limits<float>::max());
    if (constraint == "flexible") cells = {count, 1}; // unbounded width: one row
    if (startAxis == "vertical" && constraint == "fixed-row-count") cells = {CeilDiv(count, std::max(1, constraintCount)), std::max(1, constraintCount)};
    const glm::vec2 block = glm::vec2(cells) * cellSize + glm::vec2(cells - 1) * spacing;
    return block + glm::vec2(padding.x + padding.y, padding.z + padding.w);
}

} // namespace platform
