#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

class Scene;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An orthographic camera looking along its transform's forward (+z). Screen
// positions are pixels with the origin at the bottom-left; the pixel size is the
// scene's input screen size.
//
// ViewMatrix() and ProjectionMatrix() are the one source of where things are on
// screen: the renderer draws with them and every conversion below goes through them,
// so what a tap, a ray cast or an overlay aims at is what is drawn there.
class Camera final : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool isMain = true;             // the camera the game sees through
    REFLECT(Camera, orthographic, orthographicSize, nearClipPlane, farClipPlane, backgroundColor, isMain)

    static Camera* Main(const Scene& scene);

    glm::vec2 pixelSize() const;
    float aspect() const;
    // World to camera space: camera-local axes, left-handed, +z forward.
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space: glm::orthoLH_NO over the view's half extents, so
    // depth runs from -1 at the near plane to 1 at the far plane.
    glm::mat4 ProjectionMatrix() const;
    // x, y, width, height in pixels, as glm::project expects.
    glm::vec4 Viewport() const;
    // z of the result is the distance in front of the camera plane.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // z of `screen` is the distance in front of the camera plane.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // World units per second, measured over the last frame (for motion effects).
    glm::vec3 velocity() const { return _velocity; }
    void OnCreate() override;
    // Called by the camera rig once it has placed the camera for the frame.
    void RecordMotion(float deltaTime);

private:
    glm::vec3 _lastPosition{0.0f};
    glm::vec3 _velocity{0.0f};
    bool _hasLast = false;
};

} // namespace platform
