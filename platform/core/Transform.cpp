/*
 * Places objects in a tree: each transform stores a pose relative to its parent, and world poses
 * are derived from it on demand. World() refreshes the ancestors first, then rebuilds its own
 * cached matrix, rotation and scale only if something it was built from has changed. The world
 * readers go through that cache, and the world setters convert back to local values through the
 * parent's. Since local fields are compared on each read, writing them needs no notification. The
 * caches and the version counter are unsynchronised, so even const reads belong on the main
 * thread.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {

// Versions come from one counter, so a transform that changes parent never meets a
// version it had before. Scenes live on the main thread only.
std::uint64_t g_lastWorldVersion = 0;

// Bitwise, so that -0 for 0 or a NaN is a change like any other.
template <typename T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

} // namespace

// Copies the local pose only. Parent, children and cached world values are not carried over, so
// the copy has to be linked into a tree separately.
Transform::Transform(const Transform& other)
    : Component(other), localPosition(other.localPosition), localRotation(other.localRotation),
      localScale(other.localScale) {}

// A null parent makes this a root. Passing the current parent changes nothing, not even the place
// among the siblings; a real move appends to the end of the new parent's children.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    for (Transform* p = newParent; p; p = p->_parent)
        if (p == this) return; // refuse a cycle
    // The world pose is read only when it is to be kept.
    glm::vec3 worldPos{0.0f}, worldScale{1.0f};
    glm::quat worldRot{1.0f, 0.0f, 0.0f, 0.0f};
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (_parent) {
        // A child is listed once. A level's removal takes its children first to last,
        // so the one sought is near the front.
        auto& siblings = _parent->_children;
        auto at = std::find(siblings.begin(), siblings.end(), this);
        if (at != siblings.end()) siblings.erase(at);
    }
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    if (Scene* scene = gameObject().scene()) scene->Reparented(gameObject());
    // These conversions go through the new parent, so they must follow the relinking. Scale is
    // divided per axis: a world scale of 2 under a parent of scale 4 becomes a local 0.5.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        localScale = worldScale / parentScale;
    }
}

// Each part of the path is matched against direct children only, and the first child of that name
// wins, active or not. A trailing slash leaves an empty last part, so "A/" looks for a child of A
// with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (const Transform* child : current->_children)
            if (child->gameObject().name == part) { next = child; break; }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

const Transform::WorldCache& Transform::World() const {
    // Runs even when this cache proves valid, since a change in any ancestor shows up only as a
    // new parent version. Version 0 stands for no parent here and for never computed below; the
    // counter hands out 1 first.
    const std::uint64_t parentVersion = _parent ? _parent->World().version : 0;
    WorldCache& w = _world;
    if (w.version != 0 && w.parent == _parent && w.parentVersion == parentVersion &&
        SameBits(w.localPosition, localPosition) && SameBits(w.localRotation, localRotation) &&
        SameBits(w.localScale, localScale))
        return w;
    w.localPosition = localPosition;
    w.localRotation = localRotation;
    w.localScale = localScale;
    w.parent = _parent;
    w.parentVersion = parentVersion;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    if (_parent) {
        // Read directly because the World() call at the top has already brought the parent up to
        // date.
        const WorldCache& p = _parent->_world;
        w.matrix = p.matrix * local;
        w.rotation = p.rotation * localRotation;
        // A per-axis product that ignores rotation: under a parent scaled (2,1,1), a unit child
        // turned 90 degrees about z still reports 2 on x, though the matrix stretches its y axis.
        w.lossyScale = p.lossyScale * localScale;
    } else {
        w.matrix = local;
        w.rotation = localRotation;
        w.lossyScale = localScale;
    }
    w.hasInverse = false;
    w.version = ++g_lastWorldVersion;
    return w;
}

// The inverse is computed on first request and kept until World() rebuilds the matrix and clears
// the flag.
const glm::mat4& Transform::WorldInverse() const {
    WorldCache& w = const_cast<WorldCache&>(World());
    if (!w.hasInverse) {
        w.inverse = glm::inverse(w.matrix);
        w.hasInverse = true;
    }
    return w.inverse;
}

glm::mat4 Transform::localToWorldMatrix() const { return World().matrix; }

glm::vec3 Transform::position() const {
    // Needs only the parent's matrix, so reading a position after moving does not rebuild this
    // transform's own cache.
    return _parent ? glm::vec3(_parent->World().matrix * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = _parent ? glm::vec3(_parent->WorldInverse() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const { return World().rotation; }

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left: 120 degrees
    // about y under a parent at 90 gives a local 30.
    localRotation = _parent ? glm::inverse(_parent->World().rotation) * world : world;
}

glm::vec3 Transform::lossyScale() const { return World().lossyScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(World().matrix * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldInverse() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector, this turns about z first, then x, then y. QuatToEuler relies on the
    // same order.
    return qy * qx * qz;
}

// The angles may differ from those that were set while meaning the same rotation: (100, 0, 0)
// reads back as (80, 180, 180).
glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    // Inverse of q = qY * qX * qZ: read the rotation matrix R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) < 0.9999f) {
        x = std::asin(std::clamp(sinX, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: put everything into y
        // Near the poles only y minus z (or y plus z at -90) can be recovered, so (90, 50, 20)
        // reads back as (90, 30, 0). The threshold snaps x to the pole from about 89.2 degrees.
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float deg = glm::degrees(rad);
        deg = std::fmod(deg, 360.0f);
        if (deg < 0.0f) deg += 360.0f;
        // Keeps results in 0 to 360 and turns a rounding remainder such as 359.9997 into 0; -90
        // comes out as 270.
        if (deg >= 359.9995f) deg = 0.0f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

} // namespace platform
