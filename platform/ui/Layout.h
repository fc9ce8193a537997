#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace platform {

class Canvas;
class GameObject;

// A rectangle on screen: pixels, origin bottom-left, min inclusive, max exclusive.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    ScreenRect Intersect(const ScreenRect& other) const {
        const glm::vec2 low = glm::max(min, other.min);
        return {low, glm::max(low, glm::min(max, other.max))}; // empty, never inverted, when apart
    }
};

// Where a widget lies on screen, and how many pixels one unit of its own local
// space covers (the canvas scale times every scale from the canvas down to it,
// its own included): its children's sizes and offsets are multiplied by that.
// `rect` is the widget unturned; on screen a point p of it shows at
// pivot + turn * (p - pivot).
struct WidgetFrame {
    ScreenRect rect;
    glm::vec2 pixelsPerUnit{1.0f};
    glm::vec2 pivot{0.0f};  // screen pixels: the point the widget turns about
    glm::mat2 turn{1.0f};   // the rotations from the canvas down to it, its own included, seen on the screen plane

    // Screen point -> the point of `rect` shown there (the point itself while unturned).
    glm::vec2 Unturn(glm::vec2 screen) const;
    bool IsTurned() const { return turn != glm::mat2(1.0f); }
};

// Layout rules, the ones common UI systems use:
//   - the outermost canvas covers the screen (see Canvas::scaleFactor);
//   - a child's anchors are fractions of its parent's rectangle; its size is the
//     anchored span plus sizeDelta; its pivot sits at the anchor point (the anchors
//     blended by the pivot) moved by anchoredPosition plus the transform's local x, y
//     (so local-position tweens move widgets too);
//   - the transform's local scale multiplies the rectangle around the pivot, and the
//     whole subtree with it (tweened button scales);
//   - an object without a RectTransform fills its parent;
//   - a child of an object with an enabled layout group (ILayoutGroup.h) gets the
//     rectangle the group gives it instead of its anchored one, then its transform's
//     offset and scale as above;
//   - the transform's rotation turns the widget about its pivot, and its subtree
//     with it; a rotation about x or y shows foreshortened, as an orthographic view
//     of the tilted plane would (z itself is ignored);
//   - nested canvases are laid out like plain widgets.
WidgetFrame CanvasFrame(const Canvas& canvas);
WidgetFrame ChildFrame(const WidgetFrame& parent, const GameObject& child);

// The outermost canvas above `object` (or on it); null when it is not on a canvas.
Canvas* RootCanvasOf(const GameObject& object);
// Nothing when the object is not on a canvas.
std::optional<WidgetFrame> WidgetFrameOf(const GameObject& object);
std::optional<ScreenRect> WidgetScreenRect(const GameObject& object);
// The screen point to tap to hit the widget's middle.
std::optional<glm::vec2> WidgetScreenCenter(const GameObject& object);

} // namespace platform
