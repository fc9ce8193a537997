#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"

namespace platform {

// A screen-space canvas; widgets are its descendants, drawn in tree order
// (depth-first, parents before children), canvases by sortingOrder. While enabled it
// is known to the scene's EventSystem, which exists from the first enabled canvas on.
//
// Three spaces meet here:
//   screen        pixels, origin bottom-left (the input's and the camera's);
//   canvas-local  canvas units from the canvas centre (1080 wide, see scaleFactor);
//   canvas world  where the canvas lies in the world. Without a world camera (an
//                 overlay, the usual) it is the canvas object's own transform applied
//                 to canvas-local points: with the canvas at the origin, unscaled,
//                 world = canvas-local. A widget under a stretched or centred parent
//                 without anchored offsets then shows its transform's world position
//                 (x, y) at that canvas point, so setting a widget's world position to
//                 ScreenToWorldPoint(s) puts its pivot at screen point s. With a world
//                 camera the canvas plane stands planeDistance in front of that camera
//                 and canvas world is the 3D world seen through it (widgets are still
//                 laid out and drawn as an overlay).
class Canvas final : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;
    Ref<Camera> worldCamera;      // none: an overlay canvas
    float planeDistance = 100.0f; // world units in front of worldCamera
    REFLECT(Canvas, referenceResolution, sortingOrder, worldCamera, planeDistance)

    glm::vec2 screenSize() const; // pixels: the scene's input screen size
    // Screen pixels per canvas unit. The canvas scales with the screen, matching its
    // width: the layout is authored for portrait phones, whose screens differ mostly in
    // height (16:9 to 20:9), so widths stay exact (the item bar and button rows fit
    // edge to edge) and the extra height goes between top- and bottom-anchored widgets.
    // A screen wider than the reference (a tablet, a desktop window) matches its height
    // instead, so the whole portrait layout stays on screen and the extra width goes
    // between left- and right-anchored widgets.
    float scaleFactor() const;
    // The canvas in its own units: 1080 wide and at least 1920 tall on a portrait
    // screen; 1920 tall and wider on a wider one.
    glm::vec2 size() const { return screenSize() / scaleFactor(); }
    // Canvas units from the canvas centre (its pivot), the local point of the canvas
    // rectangle. A widget under a centred, unscaled parent whose local position (or
    // anchored position) is p shows at canvas point p.
    glm::vec2 ScreenToCanvasPoint(glm::vec2 screen) const;
    glm::vec2 CanvasToScreenPoint(glm::vec2 canvasPoint) const;
    // Canvas-local points and the canvas's world space, both ways.
    glm::vec3 CanvasToWorldPoint(glm::vec2 canvasPoint) const;
    glm::vec2 WorldToCanvasPoint(const glm::vec3& world) const;
    // Screen points and the canvas's world space, through the canvas-local point.
    glm::vec3 ScreenToWorldPoint(glm::vec2 screen) const;
    glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
