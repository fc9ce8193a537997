/*
 * Hands arranging and measuring to a LineLayout built from the group's current fields on each
 * call, so both methods work from the same settings and no layout state is kept between calls.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/ui/LineLayout.h"

namespace platform {
namespace {

LineLayout LineOf(const HorizontalLayoutGroup& g) {
    return {false, g.padding, g.spacing, g.childAlignment, g.childForceExpandWidth, g.childForceExpandHeight};
}

} // namespace

std::vector<std::optional<LocalRect>> HorizontalLayoutGroup::Arrange(const GameObject& object, glm::vec2 size) const {
    return LineOf(*this).Arrange(object, size);
}

glm::vec2 HorizontalLayoutGroup::PreferredSize(const GameObject& object) const { return LineOf(*this).PreferredSize(object); }

} // namespace platform
