/*
 * Toggles the character between standing and ragdoll through the RagdollHandler on the same
 * object, whose IsRagdolled flag picks the direction. Fall records the local poses that StandUp
 * later writes back.
 */
#include "Core/DevTools/RagdollDevKey.h"

#include "Core/Extentions/RagdollHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

namespace Core::DevTools {

void RagdollDevKey::OnUpdate() {
    if (!scene().input.GetKeyDown("R")) return;
    auto* handler = GetComponent<Core::Extentions::RagdollHandler>();
    if (!handler) return;
    if (handler->IsRagdolled) StandUp();
    else Fall();
}

void RagdollDevKey::Fall() {
    auto& handler = *GetComponent<Core::Extentions::RagdollHandler>();
    // Rebuilds the limb list first, since the loop below records one pose for each body in it.
    handler.InitRagdoll();
    _standing.clear();
    for (const auto& body : handler.Rigidbodies) {
        platform::Transform& t = body->transform();
        _standing.push_back({&t, t.localPosition, t.localRotation});
    }
    const float length = glm::length(PushDirection);
    // A zero vector can't be normalised, so it gives no push; the default (0, 0.3, 1) becomes
    // about (0, 0.29, 0.96) before it is turned into world space.
    handler.ForceDirection = length > 0.0f ? transform().rotation() * (PushDirection / length) : glm::vec3(0.0f);
    handler.ActivateRagdoll(true);
    platform::Log::Info("ragdoll: on (" + std::to_string(handler.Rigidbodies.size()) + " limbs)");
}

void RagdollDevKey::StandUp() {
    auto& handler = *GetComponent<Core::Extentions::RagdollHandler>();
    handler.DeActivateRagdoll();
    for (const Pose& pose : _standing) {
        pose.limb->localPosition = pose.position;
        pose.limb->localRotation = pose.rotation;
        // Clears the speed left over from the fall.
        if (auto* body = pose.limb->gameObject().GetComponent<platform::Rigidbody>()) body->velocity = glm::vec3(0.0f);
    }
    platform::Log::Info("ragdoll: off");
}

} // namespace Core::DevTools
