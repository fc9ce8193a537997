#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// How AddForce reads its vector.
enum class ForceMode {
    Force,          // newtons, over the next step
    Impulse,        // newton-seconds, at once in the next step
    Acceleration,   // m/s², over the next step, whatever the mass
    VelocityChange, // m/s, at once in the next step, whatever the mass
};
REFLECT_ENUM(ForceMode, Force, Impulse, Acceleration, VelocityChange)

// Lets physics move its object. The body is the first collider of the same object
// (in component order); an object without a collider is not simulated, and further
// colliders of that object only follow its transform. Fields are read before every
// physics step, so they can be changed at any time.
class Rigidbody final : public Component {
public:
    float mass = 1.0f;         // kg
    bool isKinematic = false;  // moved only by its transform; pushes dynamic bodies, is never pushed
    bool useGravity = true;
    glm::vec3 velocity{0.0f};  // m/s, world; written after every step, read before the next
    REFLECT(Rigidbody, mass, isKinematic, useGravity, velocity)

    // Takes effect in the next physics step; the forces of one step add up.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    // Added since the last step, kept by mode so that mass is read at the step.
    glm::vec3 _force{0.0f};          // N
    glm::vec3 _acceleration{0.0f};   // m/s²
    glm::vec3 _impulse{0.0f};        // N·s
    glm::vec3 _velocityChange{0.0f}; // m/s
};

} // namespace platform
