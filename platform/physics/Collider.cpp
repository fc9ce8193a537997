/*
 * Turns collider fields and the object's transform into the shapes the physics world works with.
 * WorldShape applies position, rotation and lossy scale, with sizes that stay non-negative under
 * mirrored scales. LocalShape copies the raw fields, so that a sync can compare them cheaply and
 * ask for the world shape again only after a change. Enabling and disabling enter and leave the
 * scene's PhysicsWorld, while bounds needs no entry there.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

} // namespace

Bounds Collider::bounds() const {
    const ColliderShape shape = WorldShape();
    // A sphere's box does not turn with it.
    const glm::quat rotation = shape.kind == ColliderShape::Kind::Sphere ? glm::quat(1, 0, 0, 0) : shape.rotation;
    btVector3 lo, hi;
    // The zero margin keeps the box tight: half extents of 1 turned 45 degrees about y give about
    // 1.41 along x and z.
    btTransformAabb(bullet::LocalHalfExtents(shape), 0.0f, btTransform(bullet::ToBt(rotation), bullet::ToBt(shape.center)),
                    lo, hi);
    return {bullet::ToGlm((lo + hi) * 0.5f), bullet::ToGlm((hi - lo) * 0.5f)};
}

void Collider::OnEnable() { scene().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    // Leaving delivers the exits owed for current pairs at once, so handlers can run inside this
    // call.
    if (auto* world = scene().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = t.TransformPoint(center);
    s.rotation = t.rotation();
    s.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
    return s;
}

ColliderShape BoxCollider::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.halfExtents = size * 0.5f;
    return s;
}

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = t.TransformPoint(center);
    s.rotation = t.rotation();
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, -3, 2)
    // becomes 1.5.
    s.radius = std::abs(radius) * std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
    return s;
}

ColliderShape SphereCollider::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    const int axis = std::clamp(direction, 0, 2);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = t.TransformPoint(center);
    s.rotation = t.rotation();
    s.direction = axis;
    // The modulo picks the two axes across the capsule: for direction 1 they are z and x, so
    // radius 0.5 under scale (2, 3, -4) becomes 2.
    s.radius = std::abs(radius) * MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    s.height = std::max(std::abs(height * scale[axis]), 2.0f * s.radius);
    return s;
}

ColliderShape CapsuleCollider::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // Left unclamped, unlike in WorldShape: going from 2 to 5 counts as a field change, but yields
    // the same world shape and no rebuild.
    s.direction = direction;
    return s;
}

} // namespace platform
