#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Layout.h"

namespace platform::sdl {

// A part of a picture drawn into a part of a rectangle.
struct SlicePart {
    ScreenRect rect;
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};
};

// A picture of `textureSize` pixels over `rect` in nine parts: the corners keep their
// size on screen (`border`: left, bottom, right, top, in screen pixels, showing the
// picture's `sourceBorder` pixels), the edges stretch one way and the middle both. A
// rectangle smaller than two borders shrinks them in proportion, so corners never
// overlap. Empty parts are left out.
std::vector<SlicePart> NineSlice(const ScreenRect& rect, glm::vec4 border, glm::vec4 sourceBorder, glm::ivec2 textureSize);

// The largest rectangle of `aspect` (width / height) centred in `rect`.
ScreenRect FitAspect(const ScreenRect& rect, float aspect);

} // namespace platform::sdl
