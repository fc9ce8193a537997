#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// A screen-space canvas; widgets are its descendants, drawn in tree order
// (depth-first, parents before children), canvases by sortingOrder. While enabled it
// is known to the scene's EventSystem, which exists from the first enabled canvas on.
class Canvas final : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;
    REFLECT(Canvas, referenceResolution, sortingOrder)

    glm::vec2 screenSize() const; // pixels: the scene's input screen size
    // Screen pixels per canvas unit. The canvas scales with the screen, matching its
    // width: the layout is authored for portrait phones, whose screens differ mostly in
    // height (16:9 to 20:9), so widths stay exact (the item bar and button rows fit
    // edge to edge) and the extra height goes between top- and bottom-anchored widgets.
    float scaleFactor() const;
    // The canvas in its own units: 1080 wide, as tall as the screen's aspect makes it.
    glm::vec2 size() const { return screenSize() / scaleFactor(); }
    // Canvas units from the canvas centre (its pivot), the local point of the canvas
    // rectangle. A widget under a centred, unscaled parent whose local position (or
    // anchored position) is p shows at canvas point p.
    glm::vec2 ScreenToCanvasPoint(glm::vec2 screen) const;
    glm::vec2 CanvasToScreenPoint(glm::vec2 canvasPoint) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
