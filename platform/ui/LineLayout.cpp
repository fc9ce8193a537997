/*
 * Places an object's active children in one row or column and works out the room they need. Both
 * directions share the same code, because vec2 components are picked by index: one along the line,
 * one across it. Arrange first settles the child sizes, then aligns the line as a whole by the
 * room left over, then steps a cursor from child to child.
 */
#include "platform/ui/LineLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {
namespace {

// Along is the line's axis (x for a row, y for a column), across the other one.
int Along(bool vertical) { return vertical ? 1 : 0; }
int Across(bool vertical) { return vertical ? 0 : 1; }

} // namespace

std::vector<std::optional<LocalRect>> LineLayout::Arrange(const GameObject& object, glm::vec2 size) const {
    const auto& children = object.transform().children();
    std::vector<std::optional<LocalRect>> out(children.size());
    const int a = Along(vertical), c = Across(vertical);
    const glm::vec2 low(padding.x, padding.w);   // left, bottom
    const glm::vec2 inner = glm::max(size - glm::vec2(padding.x + padding.y, padding.z + padding.w), glm::vec2(0.0f));
    const bool expandAlong = vertical ? expandHeight : expandWidth;
    const bool expandAcross = vertical ? expandWidth : expandHeight;

    int count = 0;
    for (const Transform* child : children) count += child->gameObject().activeSelf();
    // With no active child the entries stay empty, and leaving here keeps the count out of the
    // division below.
    if (count == 0) return out;
    const float gaps = spacing * static_cast<float>(count - 1);
    // 320 units inside the padding, three children and a spacing of 10 give (320 - 20) / 3 = 100
    // each; gaps wider than the room give 0, not a negative size.
    const float shared = std::max(0.0f, (inner[a] - gaps) / static_cast<float>(count));

    std::vector<glm::vec2> sizes(children.size());
    float total = gaps;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const GameObject& child = children[i]->gameObject();
        if (!child.activeSelf()) continue;
        glm::vec2 s = RequestedSize(child);
        if (expandAlong) s[a] = shared;
        if (expandAcross) s[c] = inner[c];
        sizes[i] = s;
        total += s[a];
    }

    // For a column with low 0, inner 300, total 200 and fraction 0.5, the cursor starts at 300 -
    // 100 * 0.5 = 250 and the last child ends at 50.
    const glm::vec2 align = ChildAlignmentFractions(childAlignment);
    // A row runs left to right from its aligned start; a column top to bottom, so
    // its start is its top.
    float cursor = vertical ? low[a] + inner[a] - (inner[a] - total) * (1.0f - align[a]) : low[a] + (inner[a] - total) * align[a];
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->gameObject().activeSelf()) continue;
        LocalRect rect;
        rect.size = sizes[i];
        if (vertical) {
            // A rectangle's min is its bottom edge, so a column steps down by the child's height
            // before storing the cursor, a row only afterwards.
            cursor -= sizes[i][a];
            rect.min[a] = cursor;
            cursor -= spacing;
        } else {
            rect.min[a] = cursor;
            cursor += sizes[i][a] + spacing;
        }
        rect.min[c] = low[c] + (inner[c] - sizes[i][c]) * align[c];
        out[i] = rect;
    }
    return out;
}

// Sums sizes along the line and takes the largest across it; the expand flags play no part, and
// without active children only the padding remains.
glm::vec2 LineLayout::PreferredSize(const GameObject& object) const {
    const int a = Along(vertical), c = Across(vertical);
    glm::vec2 need(0.0f);
    int count = 0;
    for (const Transform* child : object.transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        const glm::vec2 s = RequestedSize(child->gameObject());
        need[a] += s[a];
        need[c] = std::max(need[c], s[c]);
        ++count;
    }
    if (count > 1) need[a] += spacing * static_cast<float>(count - 1);
    return need + glm::vec2(padding.x + padding.y, padding.z + padding.w);
}

} // namespace platform
