/*
 * Sums forces by mode until a physics step takes them, and keeps the body registered with its
 * scene's PhysicsWorld while enabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: _force += force; break;
    case ForceMode::Acceleration: _acceleration += force; break;
    case ForceMode::Impulse: _impulse += force; break;
    case ForceMode::VelocityChange: _velocityChange += force; break;
    }
}

void Rigidbody::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    // The lookup may give null, and then there is no world to leave.
    if (auto* world = scene().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

} // namespace platform
