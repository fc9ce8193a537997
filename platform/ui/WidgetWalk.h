#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Layout.h"

namespace platform {

class Canvas;
class GameObject;
class Scene;

// One widget as the interface shows it this frame.
struct WidgetVisit {
    GameObject* object = nullptr;   // owned by the scene; valid while the frame lasts
    WidgetFrame frame;              // its rectangle on screen and the pixels per unit of its space
    std::optional<ScreenRect> clip; // the viewports of the enabled scroll views above it; none: the whole screen
    bool drawn = false;             // it has an enabled graphic (Image, RawImage or Text)
    bool raycastTarget = false;     // one of those graphics also asks to be hit
    glm::vec4 tint{1.0f};           // the state tints of the buttons on it and above it (Button.h), multiplied

    // Whether a pointer at `point` hits this widget: a target, inside its clip and its (turned) rectangle.
    bool Hits(glm::vec2 point) const;
};

// The one walk of the interface, shared by hit-testing and drawing, so that what is
// drawn is exactly what can be clicked. Root canvases (enabled, active) by
// sortingOrder, ties in the order they were enabled; inside each, depth-first,
// parents before children, which is drawing order (later is on top). A subtree is
// skipped when its object is inactive, when it carries a disabled canvas, and when
// the scroll views above it leave nothing of the screen visible. An enabled scroll
// view clips its children (not itself) to its viewport; a disabled one clips nothing.
void VisitWidgets(const Scene& scene, const std::function<void(const WidgetVisit&)>& visit);

// The enabled, active canvases that are not inside another canvas, in the walk's order.
std::vector<const Canvas*> RootCanvases(const Scene& scene);

} // namespace platform
