#pragma once

#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Bounds.h"

namespace platform {

// What a collider stands for in world space right now: its own fields put through
// its transform (world position, rotation and lossy scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};                     // world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // world
    glm::vec3 halfExtents{0.5f};                // box: along its own axes, scale applied
    float radius = 0.0f;                        // sphere, capsule: scale applied
    float height = 0.0f;                        // capsule: end to end, at least 2 * radius
    int direction = 1;                          // capsule: axis 0 x, 1 y, 2 z
};

// Base of the colliders. A collider is in its scene's PhysicsWorld while it is
// active and enabled; it is on its object's layer (GameObject::layer). Fields are
// read by the world before every physics step and every ray cast, so changing
// `isTrigger`, the shape or the transform needs no call; the world rebuilds its
// pose only for a collider whose fields or transform (Transform::worldVersion)
// have changed since.
class Collider : public Component {
public:
    // Lets content and dumps refer to any collider (a field of type Ref<Collider>).
    static constexpr std::string_view TypeName = "Collider";

    // Overlaps are reported (OnTriggerEnter/Stay/Exit on both objects) but nothing is
    // pushed, and ray casts pass through.
    bool isTrigger = false;

    // World axis-aligned box around the current pose; computed on each call, also
    // while the collider is disabled.
    Bounds bounds() const;
    virtual ColliderShape WorldShape() const = 0;
    // The shape's own fields, in the object's space and before its scale: equal
    // between two calls exactly when no field changed.
    virtual ColliderShape LocalShape() const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {} // a copy is in no world

private:
    friend class PhysicsWorld;
    // The world's record of this collider while it is in the world: a room's thousand
    // colliders come and go without a lookup each.
    void* _physicsEntry = nullptr;
};

} // namespace platform
