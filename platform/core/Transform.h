#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// Position, rotation and scale of a GameObject within its parent. Left-handed:
// x right, y up, z forward. Euler angles are degrees applied z, then x, then y
// (q = qY * qX * qZ); read back they lie in [0, 360).
//
// The world pose (matrix, rotation, lossy scale) is cached. The local fields are
// public and written directly, so a write cannot mark anything; instead every world
// read checks the cache against the local fields it was built from and against the
// parent's worldVersion(), up the chain. A change anywhere above is seen by every
// transform below it; an unchanged chain costs a comparison per ancestor.
class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // Position, rotation and scale are object keys in content, not fields.
    REFLECT(Transform)

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Transform* parent() const { return _parent; }
    const PoolVector<Transform*>& children() const { return _children; }
    // Keeps the world pose when `worldPositionStays`, like a scene editor would.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* Find(const std::string& path) const; // "Child/Grandchild"

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::mat4 localToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    // Changes whenever the world pose changes (this transform's fields, an
    // ancestor's, or the parent); never 0. Lets a consumer skip work for what has
    // not moved since it last looked.
    std::uint64_t worldVersion() const { return World().version; }
    // Asks the processor for what a clean worldVersion() reads, for walks over many
    // transforms that would otherwise wait on each in turn.
    void PrefetchWorld() const {
        __builtin_prefetch(&localPosition);
        __builtin_prefetch(&_world.version);
    }

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Scene;

    struct WorldCache {
        // What the cache was built from, first: a clean read looks at nothing else.
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        const Transform* parent = nullptr; // compared only, never followed
        std::uint64_t parentVersion = 0;
        std::uint64_t version = 0; // 0: never built
        // The world pose.
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
        bool hasInverse = false;
        glm::mat4 inverse{1.0f}; // built on first use
    };
    const WorldCache& World() const;
    const glm::mat4& WorldInverse() const;

    // The cache's keys sit right after the local fields they are compared with.
    mutable WorldCache _world;
    Transform* _parent = nullptr;
    PoolVector<Transform*> _children;
};

} // namespace platform
