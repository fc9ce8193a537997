#pragma once

#include <glm/glm.hpp>

namespace platform {
class Camera;
class GameObject;
} // namespace platform

namespace platform::sdl {

// What the main camera sees, as matrices: the camera's own ViewMatrix() and
// ProjectionMatrix(), so the window draws each point where the game's conversions
// put it. The projection keeps the world's orientation (camera-local z, forward,
// maps to depth); triangles facing the camera then run clockwise on screen.
struct RenderView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec2 viewport{1.0f}; // pixels
};

RenderView MakeRenderView(const Camera& camera, glm::vec2 viewport);

// The sun: one soft directional light from high up, front right, so that both walls
// of a corner room (facing +x and -z) catch light and shadows fall back and left,
// into the room. Towards the light.
glm::vec3 LightDirection();

// The world matrix an object is drawn with: its transform, moved by the procedural
// pose of the nearest enabled Animator on it or above it. Poses are drawn only and
// never written back, so game state does not depend on the window:
//   "Victory" set   hops and squashes on landing;
//   "Stage2" set    sways from side to side;
//   otherwise       breathes (a slow, slight stretch).
glm::mat4 DrawnMatrix(const GameObject& object, double time);

} // namespace platform::sdl
