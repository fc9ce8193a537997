#pragma once
// Internal to platform/physics: the one place that turns our types into Bullet's.

#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"

namespace platform::bullet {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform Pose(const ColliderShape& s) { return btTransform(ToBt(s.rotation), ToBt(s.center)); }

// From the first call on, Bullet takes its memory from the BlockPool: a room's level
// change drops and makes again a thousand shapes, bodies, broadphase proxies and tree
// nodes, which on the heap pile up as small free chunks the next large request must
// first merge. Call before Bullet allocates anything (its blocks given back here
// must have come from here).
void UseBlockPool();

// Half sizes of the shape's own box (along its axes); a sphere's does not turn.
btVector3 LocalHalfExtents(const ColliderShape& shape);

// A Bullet shape of the same size. Shapes scaled down to nothing keep a tiny size,
// which Bullet needs to stay well defined.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape);

} // namespace platform::bullet
