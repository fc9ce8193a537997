#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/LayerMask.h"
#include "platform/core/SceneSystem.h"
#include "platform/physics/Physics.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Scene;

// The colliders and rigid bodies of one scene, simulated by Bullet; got with
// scene.System<PhysicsWorld>().
//
// One physics step (StepPhysics, called by the scene every fixed step):
//   1. sync: every collider whose transform (Transform::worldVersion) or own fields
//      changed takes its new pose; rigid bodies hand over velocity, gravity and the
//      forces added since the last step;
//   2. Bullet steps once by dt, if a dynamic body is in the world (without one it has
//      nothing to simulate; kinematic bodies still take their velocity from their motion);
//   3. dynamic bodies write their pose and velocity back, and the colliders riding
//      on them follow (skipped when there is no dynamic body);
//   4. overlaps are found and compared with the last step's, giving, in this order,
//      enters, stays (every step an overlap lasts after its enter) and exits.
//      Callbacks run after the step, from a snapshot, so handlers may disable or
//      destroy things: a pair that has ended meanwhile gets no further calls.
// Callbacks go to every component of both objects, enabled or not. Triggers overlap
// every other collider, bodies or not; shapes that only touch do not overlap. Solid
// contacts are reported where at least one side is a dynamic body. Colliders of one
// object never meet.
// Static colliders sleep in Bullet: they cost a step nothing until they are moved.
// A ray cast first syncs what has changed, like a step.
// A collider that leaves the world while it overlaps (disabled, deactivated,
// destroyed) gives its exits at once, while both sides still exist.
class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity); // m/s², default (0, -9.81, 0)

    // Called by colliders and rigid bodies as they become active and enabled and
    // stop being so; adding twice or removing what is absent does nothing.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // See Physics::Raycast.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                 RaycastHit& hit);

    void StepPhysics(float dt) override;
    void OnObjectRemoved(GameObject& object) override; // drops its colliders and body, no callbacks

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace platform
