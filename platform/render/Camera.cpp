#include "platform/render/Camera.h"

#include "platform/core/Scene.h"

namespace platform {

Camera* Camera::Main(const Scene& scene) {
    Camera* camera = scene.FindObjectOfType<Camera>();
    return camera; // one main camera per scene; a second camera would be a content fault
}

glm::vec2 Camera::pixelSize() const { return gameObject().scene() ? scene().input.screenSize() : glm::vec2(1080, 1920); }

float Camera::aspect() const {
    const glm::vec2 size = pixelSize();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    const glm::vec2 size = pixelSize();
    return {(local.x / halfW * 0.5f + 0.5f) * size.x, (local.y / halfH * 0.5f + 0.5f) * size.y, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Transform& t = transform();
    const glm::vec2 size = pixelSize();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    const glm::vec3 local{(screen.x / size.x * 2.0f - 1.0f) * halfW, (screen.y / size.y * 2.0f - 1.0f) * halfH, screen.z};
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return Ray{ScreenToWorldPoint({screen.x, screen.y, 0.0f}), transform().forward()};
}

void Camera::OnLateUpdate() {
    const glm::vec3 now = transform().position();
    const float dt = scene().time.deltaTime;
    _velocity = (_hasLast && dt > 0.0f) ? (now - _lastPosition) / dt : glm::vec3(0.0f);
    _lastPosition = now;
    _hasLast = true;
}

} // namespace platform
