#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/render/CameraRig.h"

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

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Bad content (no size, planes crossed) still gives an invertible matrix.
    const float halfH = orthographicSize > 0.0f ? orthographicSize : 1.0f;
    const float halfW = halfH * aspect();
    const float n = nearClipPlane;
    const float f = farClipPlane > n ? farClipPlane : n + 1.0f;
    return glm::orthoLH_NO(-halfW, halfW, -halfH, halfH, n, f);
}

glm::vec4 Camera::Viewport() const {
    const glm::vec2 size = glm::max(pixelSize(), glm::vec2(1.0f));
    return {0.0f, 0.0f, size.x, size.y};
}

// The depth in glm::project's window space is linear in the distance for an
// orthographic lens: 0 at the near plane, 1 at the far plane. The conversions speak
// in distances in front of the camera plane, which content and logics understand.
namespace {

struct DepthRange {
    float n, f;
    float ToWindow(float distance) const { return (distance - n) / (f - n); }
};

DepthRange DepthOf(const Camera& camera) {
    const float n = camera.nearClipPlane;
    return {n, camera.farClipPlane > n ? camera.farClipPlane : n + 1.0f};
}

} // namespace

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::mat4 view = ViewMatrix();
    const glm::vec3 screen = glm::project(world, view, ProjectionMatrix(), Viewport());
    const float distance = (view * glm::vec4(world, 1.0f)).z;
    return {screen.x, screen.y, distance};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec3 window(screen.x, screen.y, DepthOf(*this).ToWindow(screen.z));
    return glm::unProject(window, ViewMatrix(), ProjectionMatrix(), Viewport());
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return Ray{ScreenToWorldPoint({screen.x, screen.y, 0.0f}), transform().forward()};
}

// The rig measures the main camera's motion, also while no virtual camera leads it.
void Camera::OnCreate() { scene().System<CameraRig>(); }

void Camera::RecordMotion(float dt) {
    const glm::vec3 now = transform().position();
    _velocity = (_hasLast && dt > 0.0f) ? (now - _lastPosition) / dt : glm::vec3(0.0f);
    _lastPosition = now;
    _hasLast = true;
}

} // namespace platform
