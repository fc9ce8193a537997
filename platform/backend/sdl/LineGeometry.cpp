/*
 * Turns a polyline into quads in one pass over its points and one over its segments. Each point
 * gets a left and a right edge position, and neighbouring quads share them, so the band has no
 * gaps at its joints.
 */
#include "platform/backend/sdl/LineGeometry.h"

#include <algorithm>

namespace platform::sdl {

std::vector<RibbonQuad> BuildRibbon(const std::vector<glm::vec3>& input, float startWidth, float endWidth,
                                    glm::vec3 viewForward, glm::vec2 textureOffset) {
    std::vector<glm::vec3> points;
    for (const glm::vec3& p : input)
        if (points.empty() || glm::distance(points.back(), p) > 1e-6f) points.push_back(p);
    // From here on neighbouring points differ, so no segment below has zero length to normalise.
    if (points.size() < 2) return {};

    const std::size_t n = points.size();
    std::vector<float> along(n, 0.0f); // distance from the first point
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
    const float length = along.back();
    // The floor keeps u finite for a start width of zero.
    const float tile = std::max(startWidth, 1e-4f);
    const glm::vec3 forward = glm::normalize(viewForward);

    auto sideOf = [&](glm::vec3 direction) {
        glm::vec3 side = glm::cross(direction, forward);
        if (glm::dot(side, side) < 1e-10f) side = glm::cross(direction, glm::vec3(0, 1, 0)); // pointing at the camera
        if (glm::dot(side, side) < 1e-10f) side = glm::vec3(1, 0, 0);
        return glm::normalize(side);
    };
    std::vector<glm::vec3> left(n), right(n);
    std::vector<float> u(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 in = i > 0 ? glm::normalize(points[i] - points[i - 1]) : glm::normalize(points[1] - points[0]);
        const glm::vec3 out = i + 1 < n ? glm::normalize(points[i + 1] - points[i]) : in;
        // Where the line doubles straight back, the two directions cancel and cannot be
        // normalised, so the outgoing one is used.
        const glm::vec3 side = sideOf(in + out == glm::vec3(0.0f) ? out : glm::normalize(in + out));
        // A mitred joint keeps the band's width on both segments; sharp turns are capped.
        const float mitre = 1.0f / std::max(glm::dot(side, sideOf(out)), 0.5f);
        const float t = length > 0.0f ? along[i] / length : 0.0f;
        // Going from width 2 to 1, the middle has width 1.5 and so a half of 0.75 before the
        // mitre. A right angle seen face on has a mitre of 1 / 0.707 = 1.41; the cap is 2.
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * t) * mitre;
        left[i] = points[i] + side * half;
        right[i] = points[i] - side * half;
        // A start width of 0.5 puts 4 tiles on a band of length 2.
        u[i] = along[i] / tile + textureOffset.x;
    }
    std::vector<RibbonQuad> quads;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float v0 = textureOffset.y, v1 = 1.0f + textureOffset.y;
        quads.push_back(RibbonQuad{RibbonCorner{right[i], {u[i], v0}}, RibbonCorner{right[i + 1], {u[i + 1], v0}},
                                   RibbonCorner{left[i + 1], {u[i + 1], v1}}, RibbonCorner{left[i], {u[i], v1}}});
    }
    return quads;
}

} // namespace platform::sdl
