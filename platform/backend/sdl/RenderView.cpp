/*
 * Works out the matrices a frame is drawn with. MakeRenderView copies the camera's place, axes and
 * matrices into one plain struct, and DrawnMatrix adds a procedural pose on top of an object's own
 * transform. The pose depends only on the time and the animator's flags, so the same inputs give
 * the same matrix.
 */
#include "platform/backend/sdl/RenderView.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"

namespace platform::sdl {

RenderView MakeRenderView(const Camera& camera, glm::vec2 viewport) {
    RenderView v;
    const Transform& t = camera.transform();
    const glm::quat rotation = t.rotation();
    v.position = t.position();
    v.forward = rotation * glm::vec3(0, 0, 1);
    v.right = rotation * glm::vec3(1, 0, 0);
    v.up = rotation * glm::vec3(0, 1, 0);
    // At least one pixel each way, so a 0 x 0 window still leaves something to divide by.
    v.viewport = glm::max(viewport, glm::vec2(1.0f));
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix();
    v.viewProjection = v.projection * v.view;
    return v;
}

// From above the camera's right shoulder, so that both walls of a room corner catch some sun.
glm::vec3 LightDirection() { return glm::normalize(glm::vec3(0.45f, 0.8f, -0.4f)); }

namespace {

const Animator* PosingAnimator(const GameObject& object) {
    // The nearest Animator settles it: a disabled one gives null, and the search does not go on to
    // a parent's.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Animator* a = t->gameObject().GetComponent<Animator>()) return a->enabled() ? a : nullptr;
    return nullptr;
}

// The pose in the animator's own space: feet stay on its origin.
glm::mat4 Pose(const Animator& animator, double time) {
    // Wrapped while still a double, because a float holding a large time would lose the fractions
    // the sines need.
    const float t = static_cast<float>(std::fmod(time, 1000.0));
    glm::mat4 pose(1.0f);
    if (animator.GetBool("Victory")) {
        const float phase = std::abs(std::sin(t * 5.5f)); // two and a bit hops a second
        // On the ground phase is 0 and squash 0.88, so the body is 0.88 high and 1.12 wide; at
        // phase 0.5 squash is already about 0.998, so the flattening shows only near landing.
        const float squash = 1.0f - 0.12f * std::pow(1.0f - phase, 6.0f);
        pose = glm::translate(pose, {0.0f, 0.28f * phase, 0.0f});
        pose = glm::scale(pose, {2.0f - squash, squash, 2.0f - squash});
    } else if (animator.GetBool("Stage2")) {
        pose = glm::rotate(pose, glm::radians(6.0f) * std::sin(t * 2.4f), {0, 0, 1});
    } else {
        pose = glm::scale(pose, {1.0f, 1.0f + 0.025f * std::sin(t * 2.2f), 1.0f});
    }
    return pose;
}

} // namespace

glm::mat4 DrawnMatrix(const GameObject& object, double time) {
    const glm::mat4 world = object.transform().localToWorldMatrix();
    const Animator* animator = PosingAnimator(object);
    if (!animator) return world;
    const glm::mat4 root = animator->transform().localToWorldMatrix();
    // Read from the right: world place, into the animator's space, posed there, and back out.
    // Children of one animator thus move as one body about its origin.
    return root * Pose(*animator, time) * glm::inverse(root) * world;
}

} // namespace platform::sdl
