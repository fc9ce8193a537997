/*
 * Lays out a column by copying the group's settings into a temporary LineLayout on each call and
 * leaving the arithmetic to it.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/ui/LineLayout.h"

namespace platform {
namespace {

// The result views g's childAlignment string, so it must not outlive g.
LineLayout LineOf(const VerticalLayoutGroup& g) {
    return {true, g.padding, g.spacing, g.childAlignment, g.childForceExpandWidth, g.childForceExpandHeight};
}

} // namespace

std::vector<std::optional<LocalRect>> VerticalLayoutGroup::Arrange(const GameObject& object, glm::vec2 size) const {
    return LineOf(*this).Arrange(object, size);
}

glm::vec2 VerticalLayoutGroup::PreferredSize(const GameObject& object) const { return LineOf(*this).PreferredSize(object); }

} // namespace platform
