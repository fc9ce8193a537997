#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

namespace Core::Extentions {

// Switches a character built from limb bodies between animated mode (its animation
// controller poses it, one main collider and body stand for the whole figure) and
// ragdoll mode (the limbs' own bodies fall under gravity, optionally pushed).
//
// InitRagdoll must have run before the other operations: it collects the limbs and
// takes the animation controller. It may run again at any time; it rebuilds the lists
// from the hierarchy as it is then and puts the limbs back into the animated set-up,
// leaving the main collider, the main body and the controller alone.
class RagdollHandler final : public platform::Component {
public:
    platform::Ref<platform::Collider> MainCollider;   // the whole figure in animated mode; optional
    platform::Ref<platform::Rigidbody> MainRigibody;  // the whole figure in animated mode; optional
    platform::Ref<platform::Animator> Animator;       // this object's own, taken by InitRagdoll
    std::vector<platform::Ref<platform::Rigidbody>> Rigidbodies; // the limbs' bodies
    std::vector<platform::Ref<platform::Collider>> Colliders;    // the limbs' colliders
    bool IsRagdolled = false;

    platform::ForceMode ForceMode = platform::ForceMode::Force; // how the push is applied
    float ForcePower = 0.0f;                                    // strength of the push
    glm::vec3 ForceDirection{0.0f};                             // world
    bool IsTriggered = false; // free for the component's user; nothing here reads or writes it

    REFLECT(RagdollHandler, MainCollider, MainRigibody, Animator, Rigidbodies, Colliders, IsRagdolled, ForceMode,
            ForcePower, ForceDirection, IsTriggered)

    void InitRagdoll();
    void ActivateRagdoll(bool isAddForce);
    void AddForce();
    void DeActivateRagdoll();
    void ActivateRagdollRigidbodies();
    void DeActivateRagdollRigidbodies();
    void ActivateRagdollColliders();
    void DeactivateRagdollColliders();

private:
    void Push();
};

} // namespace Core::Extentions
