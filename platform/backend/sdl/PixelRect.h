#pragma once

#include <algorithm>
#include <optional>

#include <glm/glm.hpp>

namespace platform::sdl {

// Whole framebuffer pixels, origin bottom-left as OpenGL counts them; `max` is one
// past the last pixel. Empty when either side is not positive.
struct PixelRect {
    glm::ivec2 min{0};
    glm::ivec2 max{0};

    glm::ivec2 size() const { return glm::max(max - min, glm::ivec2(0)); }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    long long area() const {
        const glm::ivec2 s = size();
        return static_cast<long long>(s.x) * s.y;
    }
    bool Meets(const PixelRect& other) const {
        return !empty() && !other.empty() && min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
    PixelRect Intersect(const PixelRect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
    bool operator==(const PixelRect&) const = default;
};

// The pixels a shape spanning `lo`..`hi` (framebuffer pixels, fractional) can
// touch: widened by a pixel each way, so rounding never loses an edge pixel.
inline PixelRect CoveringPixels(glm::vec2 lo, glm::vec2 hi) {
    const glm::vec2 far(1e6f); // keeps the conversion to int defined for points far off screen
    lo = glm::clamp(lo, -far, far);
    hi = glm::clamp(hi, -far, far);
    return {glm::ivec2(glm::floor(lo)) - 1, glm::ivec2(glm::ceil(hi)) + 1};
}

// Where a frame draws: `rect` of the framebuffer (all of it when null), in a
// framebuffer held upside down (KeptFrame) when `upsideDownHeight` is its height.
struct DrawingArea {
    std::optional<PixelRect> rect;
    int upsideDownHeight = 0;
};

// Sets OpenGL's scissor to `rect` (null: no limit of its own) within `area`; false
// when no pixel is left, and the scissor is then as it was.
bool ScissorTo(const std::optional<PixelRect>& rect, const DrawingArea& area);

} // namespace platform::sdl
