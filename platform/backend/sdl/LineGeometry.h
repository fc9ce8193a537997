#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace platform::sdl {

struct RibbonCorner {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
};
using RibbonQuad = std::array<RibbonCorner, 4>;

// A flat band through `points` (world space), turned to face a camera looking along
// `viewForward`, its width going from `startWidth` to `endWidth` over its length.
// The texture tiles along the band, one tile per start width (square tiles for an
// even line), shifted by `textureOffset` so that moving the offset scrolls it; v runs
// across. Repeated points are skipped; fewer than two distinct points give nothing.
std::vector<RibbonQuad> BuildRibbon(const std::vector<glm::vec3>& points, float startWidth, float endWidth,
                                    glm::vec3 viewForward, glm::vec2 textureOffset);

} // namespace platform::sdl
