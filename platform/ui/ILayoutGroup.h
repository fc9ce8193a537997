#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class GameObject;

// A rectangle in a widget's own units, from its bottom-left corner.
struct LocalRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
};

// A component that places its object's children (HorizontalLayoutGroup,
// VerticalLayoutGroup, GridLayoutGroup). The layout (Layout.h) asks it for each
// child's rectangle instead of reading the child's anchors and anchored position;
// the child's pivot, transform offset and scale still apply inside that rectangle,
// so tweens of a laid-out child still move and grow it. Inactive children take no
// place. Arranging happens whenever a rectangle is asked for, so it is never a
// frame behind the children being added, removed or switched on and off.
class ILayoutGroup {
public:
    virtual ~ILayoutGroup() = default;

    // One entry per child of `object`, in child order: its rectangle inside a parent
    // of `size` units, none for an inactive child.
    virtual std::vector<std::optional<LocalRect>> Arrange(const GameObject& object, glm::vec2 size) const = 0;
    // The size the active children need, padding included: what a scroll view's
    // content or a fitted panel is given.
    virtual glm::vec2 PreferredSize(const GameObject& object) const = 0;
};

// "upper-left" ... "lower-right" (also "middle-center") as the fractions of the spare
// room that go left of and below the children: x 0, 0.5, 1; y 1 (upper), 0.5, 0 (lower).
// Anything else is "upper-left".
glm::vec2 ChildAlignmentFractions(std::string_view alignment);

// The size a child asks for: its rect transform's size delta (none: nothing).
glm::vec2 RequestedSize(const GameObject& child);

} // namespace platform
