#include "platform/ui/Canvas.h"

#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"

namespace platform {

glm::vec2 Canvas::screenSize() const { return scene().input.screenSize(); }

float Canvas::scaleFactor() const {
    const float scale = referenceResolution.x > 0.0f ? screenSize().x / referenceResolution.x : 0.0f;
    return scale > 0.0f ? scale : 1.0f; // bad content or no screen yet: unscaled
}

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screen) const {
    return (screen - screenSize() * 0.5f) / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreenPoint(glm::vec2 canvasPoint) const {
    return screenSize() * 0.5f + canvasPoint * scaleFactor();
}

void Canvas::OnEnable() { scene().System<EventSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    if (EventSystem* events = EventSystem::Current(scene())) events->RemoveCanvas(*this);
}

} // namespace platform
