/*
 * Converts points between screen pixels, canvas units and the world, and keeps the canvas
 * registered with the EventSystem while enabled. Canvas-local points are the hub: the
 * screen-to-world pair is composed from the other two pairs.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"

namespace platform {

glm::vec2 Canvas::screenSize() const { return scene().input.screenSize(); }

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f; // bad content: unscaled
    const glm::vec2 screen = screenSize();
    // The smaller ratio wins, so the whole reference area fits: against 1080 x 1920, a 1080 x 2400
    // screen gives min(1, 1.25) = 1.
    const float scale = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    return scale > 0.0f ? scale : 1.0f; // no screen yet: unscaled
}

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screen) const {
    return (screen - screenSize() * 0.5f) / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreenPoint(glm::vec2 canvasPoint) const {
    return screenSize() * 0.5f + canvasPoint * scaleFactor();
}

glm::vec3 Canvas::CanvasToWorldPoint(glm::vec2 canvasPoint) const {
    if (const Camera* camera = worldCamera.Get())
        return camera->ScreenToWorldPoint(glm::vec3(CanvasToScreenPoint(canvasPoint), planeDistance));
    return glm::vec3(transform().localToWorldMatrix() * glm::vec4(canvasPoint, 0.0f, 1.0f));
}

glm::vec2 Canvas::WorldToCanvasPoint(const glm::vec3& world) const {
    // Depth is dropped here, so a point off the canvas plane does not come back unchanged through
    // CanvasToWorldPoint.
    if (const Camera* camera = worldCamera.Get()) return ScreenToCanvasPoint(glm::vec2(camera->WorldToScreenPoint(world)));
    return glm::vec2(glm::inverse(transform().localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::vec3 Canvas::ScreenToWorldPoint(glm::vec2 screen) const { return CanvasToWorldPoint(ScreenToCanvasPoint(screen)); }

glm::vec2 Canvas::WorldToScreenPoint(const glm::vec3& world) const { return CanvasToScreenPoint(WorldToCanvasPoint(world)); }

void Canvas::OnEnable() { scene().System<EventSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    // Current only looks the system up, so disabling a canvas does not create one.
    if (EventSystem* events = EventSystem::Current(scene())) events->RemoveCanvas(*this);
}

} // namespace platform
