#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace Core::DevTools {

// Developer key R on a character with a RagdollHandler: drops it as a ragdoll with a
// push along PushDirection (in the character's own space), and stands it up again.
// The animation controller only poses the figure as a whole, so standing up puts the
// limbs back where they were when they fell.
class RagdollDevKey final : public platform::Component {
public:
    glm::vec3 PushDirection{0.0f, 0.3f, 1.0f}; // local; normalised at the push
    REFLECT(RagdollDevKey, PushDirection)

    void OnUpdate() override;

private:
    struct Pose {
        platform::Transform* limb;
        glm::vec3 position;
        glm::quat rotation;
    };
    void Fall();
    void StandUp();

    std::vector<Pose> _standing; // the limbs' local poses before the fall
};

} // namespace Core::DevTools
