/*
 * Shared helpers for layout groups: alignment names as fractions, and a child's requested size.
 */
#include "platform/ui/ILayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

glm::vec2 ChildAlignmentFractions(std::string_view alignment) {
    // Unmatched names stay upper left; "middle-right" gives (1, 0.5).
    glm::vec2 f(0.0f, 1.0f);
    if (alignment.starts_with("middle")) f.y = 0.5f;
    else if (alignment.starts_with("lower")) f.y = 0.0f;
    if (alignment.ends_with("center")) f.x = 0.5f;
    else if (alignment.ends_with("right")) f.x = 1.0f;
    return f;
}

glm::vec2 RequestedSize(const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    // A negative sizeDelta counts as zero, as does a missing RectTransform.
    return rt ? glm::max(rt->sizeDelta, glm::vec2(0.0f)) : glm::vec2(0.0f);
}

} // namespace platform
