#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

// Position, rotation and scale of a GameObject within its parent. Left-handed:
// x right, y up, z forward. Euler angles are degrees applied z, then x, then y
// (q = qY * qX * qZ); read back they lie in [0, 360).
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
    const std::vector<Transform*>& children() const { return _children; }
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

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Scene;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

} // namespace platform
