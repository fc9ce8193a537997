/*
 * Cuts a bordered rectangle into a three by three grid of screen areas paired with texture areas,
 * and fits a rectangle of a given shape inside another; both are plain arithmetic with no drawing
 * or kept state.
 */
#include "platform/backend/sdl/NineSlice.h"

#include <algorithm>

namespace platform::sdl {

std::vector<SlicePart> NineSlice(const ScreenRect& rect, glm::vec4 border, glm::vec4 sourceBorder, glm::ivec2 textureSize) {
    const glm::vec2 size = rect.size();
    const glm::vec2 texels = glm::max(glm::vec2(textureSize), glm::vec2(1.0f));
    // Left + right must fit the width, bottom + top the height.
    const glm::vec2 need(border.x + border.z, border.y + border.w);
    // Borders of 30 + 30 in a width of 40 give a fit of 40 / 60, so each side takes 20. Only the
    // screen border shrinks; the texture border stays whole.
    const glm::vec2 fit(need.x > size.x && need.x > 0.0f ? size.x / need.x : 1.0f,
                        need.y > size.y && need.y > 0.0f ? size.y / need.y : 1.0f);
    const float xs[4] = {rect.min.x, rect.min.x + border.x * fit.x, rect.max.x - border.z * fit.x, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + border.y * fit.y, rect.max.y - border.w * fit.y, rect.max.y};
    const float us[4] = {0.0f, sourceBorder.x / texels.x, 1.0f - sourceBorder.z / texels.x, 1.0f};
    const float vs[4] = {0.0f, sourceBorder.y / texels.y, 1.0f - sourceBorder.w / texels.y, 1.0f};
    std::vector<SlicePart> parts;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // A zero border makes two neighbouring cuts equal, and that row or column drops out
            // here.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            parts.push_back({{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}});
        }
    return parts;
}

ScreenRect FitAspect(const ScreenRect& rect, float aspect) {
    if (aspect <= 0.0f) return rect;
    const glm::vec2 size = rect.size();
    // A 200 x 100 rectangle with aspect 1 is too wide, so height decides: 100 x 100.
    const glm::vec2 fitted = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
    const glm::vec2 c = rect.center();
    return {c - fitted * 0.5f, c + fitted * 0.5f};
}

} // namespace platform::sdl
