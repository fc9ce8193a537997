/*
 * Evaluates shapes as signed distances and turns them into pixels. The distance functions answer
 * for one point; DistanceImage and Painter::Fill call a Shape at every pixel centre, with row 0 at
 * the bottom of the [-1, 1] square. DistanceImage stores the distance itself, while Painter turns
 * it into coverage, blends the layers as floats in call order, and rounds to bytes in Finish.
 */
#include "platform/backend/sdl/Sdf2d.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl::sdf {

using glm::vec2;
using glm::vec4;

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// Measures in a space where the ellipse is a unit circle, then scales by the smaller radius: with
// radii (2, 1), the point (4, 0) gives 1 where the true distance is 2. Both radii must be
// non-zero.
float Ellipse(vec2 p, vec2 c, vec2 radii) {
    const vec2 q = (p - c) / radii;
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

// `half` includes the rounding: 0.5 with a round of 0.1 measures to a 0.4 core, then grows it by
// 0.1.
float Box(vec2 p, vec2 c, vec2 half, float round) {
    const vec2 d = glm::abs(p - c) - half + round;
    return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

// `thickness` is the half width; a and b must differ, or the division is 0 / 0.
float Segment(vec2 p, vec2 a, vec2 b, float thickness) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness;
}

// Keeps the smallest squared distance to an edge and flips the sign at each crossing, so either
// winding works. Needs at least one vertex and no equal neighbours.
float Polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Arc(vec2 p, vec2 c, float r, float thickness, float a0, float a1) {
    const vec2 q = p - c;
    float a = std::atan2(q.y, q.x) - a0;
    // fmod keeps its argument's sign, so the added turns make it positive first: -3/2 pi becomes
    // 5/2 pi, then 1/2 pi.
    a = std::fmod(a + 4.0f * kPi, 2.0f * kPi);
    if (a <= a1 - a0) return std::abs(glm::length(q) - r) - thickness;
    const vec2 e0 = c + r * vec2(std::cos(a0), std::sin(a0));
    const vec2 e1 = c + r * vec2(std::cos(a1), std::sin(a1));
    return std::min(glm::length(p - e0), glm::length(p - e1)) - thickness;
}

Image DistanceImage(const Shape& shape, int size) {
    constexpr float kRange = 0.15f; // [-1, 1] units from the edge to 0 or 255
    Image image{Image::Kind::Distance, size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size)), false};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const vec2 p((x + 0.5f) / size * 2.0f - 1.0f, (y + 0.5f) / size * 2.0f - 1.0f);
            // Brighter inside: 0.075 outside the edge gives 64, the same inside 191.
            const float v = 128.0f - shape(p) / kRange * 127.0f;
            image.pixels[static_cast<std::size_t>(y * size + x)] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
        }
    return image;
}

Painter::Painter(int width, int height) : _w(width), _h(height), _pixels(static_cast<std::size_t>(width * height), vec4(0.0f)) {}

void Painter::Fill(const Shape& shape, vec4 color, float softness) {
    const float pixel = 2.0f / static_cast<float>(std::min(_w, _h));
    const float edge = pixel + softness;
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            const vec2 p((x + 0.5f) / _w * 2.0f - 1.0f, (y + 0.5f) / _h * 2.0f - 1.0f);
            // Half covered on the edge itself, full half an `edge` inside it.
            const float coverage = std::clamp(0.5f - shape(p) / edge, 0.0f, 1.0f) * color.a;
            if (coverage <= 0.0f) continue;
            vec4& dst = _pixels[static_cast<std::size_t>(y * _w + x)];
            const float a = coverage + dst.a * (1.0f - coverage);
            // Stored colours are not premultiplied, so the blended sum is divided by the new
            // alpha.
            const glm::vec3 rgb = (glm::vec3(color) * coverage + glm::vec3(dst) * dst.a * (1.0f - coverage)) / std::max(a, 1e-6f);
            dst = vec4(rgb, a);
        }
}

Image Painter::Finish(bool repeat) const {
    Image image{Image::Kind::Rgba, _w, _h, std::vector<std::uint8_t>(_pixels.size() * 4), repeat};
    for (std::size_t i = 0; i < _pixels.size(); ++i)
        for (int c = 0; c < 4; ++c)
            image.pixels[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(_pixels[i][c], 0.0f, 1.0f) * 255.0f));
    return image;
}

} // namespace platform::sdl::sdf
