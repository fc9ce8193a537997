/*
 * Moves a figure between two set-ups by flipping the same switches on two groups: the main
 * collider and body, and the limbs' colliders and bodies. ActivateRagdoll hands over from the
 * first group to the second, DeActivateRagdoll back again. Both loop over lists that InitRagdoll
 * gathers from the hierarchy, so a limb added later takes no part until it runs again.
 */
#include "Core/Extentions/RagdollHandler.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Core::Extentions {

namespace {

// Every component of type T on `object` and its active descendants. An inactive
// object is skipped with its whole subtree: what is switched off is no limb.
template <typename T>
void CollectActive(const platform::GameObject& object, std::vector<platform::Ref<T>>& out) {
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    // The child's own flag is enough, as the walk doesn't go below an inactive child; the start
    // object itself is taken untested.
    for (platform::Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) CollectActive(child->gameObject(), out);
}

template <typename T>
void RemoveRef(std::vector<platform::Ref<T>>& list, const platform::Ref<T>& item) {
    if (!item) return;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return r.Get() == item.Get(); }),
               list.end());
}

void SetSolid(platform::Collider& collider, bool solid) {
    collider.isTrigger = !solid;
    collider.SetEnabled(solid);
}

void SetFalling(platform::Rigidbody& body, bool falling) {
    body.isKinematic = !falling;
    body.useGravity = falling;
}

} // namespace

void RagdollHandler::InitRagdoll() {
    Rigidbodies.clear();
    Colliders.clear();
    CollectActive(gameObject(), Rigidbodies);
    CollectActive(gameObject(), Colliders);
    Animator = platform::Ref<platform::Animator>(GetComponent<platform::Animator>());
    // The walk starts at this object and can pick up the main body and collider; left in the
    // lists, they would be switched along with the limbs.
    RemoveRef(Rigidbodies, MainRigibody);
    RemoveRef(Colliders, MainCollider);
    DeActivateRagdollRigidbodies();
    DeactivateRagdollColliders();
}

void RagdollHandler::ActivateRagdoll(bool isAddForce) {
    if (MainCollider) SetSolid(*MainCollider, false);
    if (MainRigibody) SetFalling(*MainRigibody, false);
    ActivateRagdollColliders();
    // The controller goes off before the limb bodies are freed, so that it doesn't pose limbs the
    // physics is moving.
    if (Animator) Animator->SetEnabled(false);
    ActivateRagdollRigidbodies();
    if (isAddForce) Push();
    IsRagdolled = true;
}

// Frees the limb bodies first, since kinematic bodies don't respond to forces. The colliders, the
// controller and IsRagdolled stay as they are.
void RagdollHandler::AddForce() {
    ActivateRagdollRigidbodies();
    Push();
}

void RagdollHandler::DeActivateRagdoll() {
    if (MainCollider) SetSolid(*MainCollider, true);
    if (MainRigibody) SetFalling(*MainRigibody, true);
    DeactivateRagdollColliders();
    if (Animator) Animator->SetEnabled(true);
    DeActivateRagdollRigidbodies();
    IsRagdolled = false;
}

void RagdollHandler::ActivateRagdollRigidbodies() {
    for (auto& body : Rigidbodies)
        if (body) SetFalling(*body, true);
}

void RagdollHandler::DeActivateRagdollRigidbodies() {
    for (auto& body : Rigidbodies)
        if (body) SetFalling(*body, false);
}

void RagdollHandler::ActivateRagdollColliders() {
    for (auto& collider : Colliders)
        if (collider) SetSolid(*collider, true);
}

void RagdollHandler::DeactivateRagdollColliders() {
    for (auto& collider : Colliders)
        if (collider) SetSolid(*collider, false);
}

void RagdollHandler::Push() {
    // Every limb gets the full force, not a share of it: direction (0, 0, 1) with power 50 applies
    // (0, 0, 50) to each body. A longer direction pushes harder, as it isn't normalised here.
    const glm::vec3 force = ForceDirection * ForcePower;
    for (auto& body : Rigidbodies)
        if (body) body->AddForce(force, ForceMode);
}

} // namespace Core::Extentions
