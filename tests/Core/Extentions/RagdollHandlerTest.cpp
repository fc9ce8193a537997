/*
 * Takes a ragdoll handler through its states on a small figure in a simulated physics world. Each
 * test builds a Figure and calls InitRagdoll, which has to come first because switching and
 * pushing act on the lists it fills. Flags on bodies, boxes and the animator are read straight
 * after a call, while positions and velocities are read after frames have run, since physics moves
 * in steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Extentions/RagdollHandler.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "support/TestWorld.h"

using Core::Extentions::RagdollHandler;
using namespace platform;

namespace {

constexpr float kStep = 0.02f; // one frame, one physics step

// A figure standing on a floor: a main box and body on the root, two limbs with their
// own boxes and bodies, and a third limb whose parent is switched off.
struct Figure {
    // Without the main parts both pointers stay null and the handler receives empty references.
    explicit Figure(bool withMain = true) {
        Scene& scene = world.scene();
        GameObject* floor = scene.CreateGameObject("Floor");
        // The floor box is 1 high and centred at -0.5, so its top lies at y = 0 and resting
        // heights can be read off directly.
        floor->transform().localPosition = {0, -0.5f, 0};
        floor->AddComponent<BoxCollider>()->size = {20, 1, 20};

        GameObject* root = scene.CreateGameObject("Figure");
        animator = root->AddComponent<Animator>();
        if (withMain) {
            mainCollider = root->AddComponent<BoxCollider>();
            mainCollider->center = {0, 1, 0};
            mainCollider->size = {1, 2, 1};
            mainBody = root->AddComponent<Rigidbody>();
            // A kinematic body is not moved by gravity, so the figure stays in place until a test
            // switches something.
            mainBody->isKinematic = true;
        }
        handler = root->AddComponent<RagdollHandler>();
        handler->MainCollider = Ref<Collider>(mainCollider);
        handler->MainRigibody = Ref<Rigidbody>(mainBody);
        // Head is made before Body, and the expected name lists rely on that order.
        head = Limb("Head", root, {0, 1.6f, 0});
        body = Limb("Body", root, {0, 0.8f, 0});
        GameObject* pocket = scene.CreateGameObject("Pocket", &root->transform());
        hidden = Limb("Hidden", pocket, {1, 0.5f, 0});
        // Only the parent is switched off. The limb below keeps its own active flag and is
        // inactive through the hierarchy alone.
        pocket->SetActive(false);
    }

    GameObject* Limb(const std::string& name, GameObject* parent, glm::vec3 position) {
        GameObject* limb = world.scene().CreateGameObject(name, &parent->transform());
        limb->transform().localPosition = position;
        // A cube with an edge of 0.4, so a limb lying flat on the floor has its centre at 0.2.
        limb->AddComponent<BoxCollider>()->size = glm::vec3(0.4f);
        limb->AddComponent<Rigidbody>();
        return limb;
    }
    static Rigidbody& BodyOf(GameObject* limb) { return *limb->GetComponent<Rigidbody>(); }
    static BoxCollider& BoxOf(GameObject* limb) { return *limb->GetComponent<BoxCollider>(); }
    // Names of the bodies first, then of the colliders, so one comparison covers the content and
    // order of both lists.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& b : handler->Rigidbodies) names.push_back(b->gameObject().name);
        for (const auto& c : handler->Colliders) names.push_back(c->gameObject().name);
        return names;
    }

    testsupport::TestWorld world;
    Animator* animator = nullptr;
    BoxCollider* mainCollider = nullptr;
    Rigidbody* mainBody = nullptr;
    RagdollHandler* handler = nullptr;
    GameObject* head = nullptr;
    GameObject* body = nullptr;
    GameObject* hidden = nullptr;
};

} // namespace

TEST(RagdollHandler, InitCollectsTheActiveLimbsAndHoldsThemStill) {
    Figure f;
    f.handler->InitRagdoll();

    // Neither the main collider and body nor the limb under the inactive object.
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"Head", "Body", "Head", "Body"}));
    // The fixture does not assign the animator, so the handler must have found it during the init.
    EXPECT_EQ(f.handler->Animator.Get(), f.animator);
    for (GameObject* limb : {f.head, f.body}) {
        EXPECT_TRUE(Figure::BodyOf(limb).isKinematic);
        EXPECT_FALSE(Figure::BodyOf(limb).useGravity);
        EXPECT_TRUE(Figure::BoxOf(limb).isTrigger);
        EXPECT_FALSE(Figure::BoxOf(limb).enabled());
    }
    EXPECT_TRUE(Figure::BoxOf(f.hidden).enabled()); // left as it was

    // A second init sees the hierarchy as it is now.
    f.hidden->transform().parent()->gameObject().SetActive(true);
    f.handler->InitRagdoll();
    // Three limbs with a body and a collider each make 6. Lists that were appended to and not
    // rebuilt would hold 4 + 6 = 10.
    EXPECT_EQ(f.Names().size(), 6u);
    EXPECT_FALSE(f.handler->IsRagdolled);
}

TEST(RagdollHandler, ActivateDropsTheLimbsOntoTheFloorAndDeactivateHoldsThemAgain) {
    Figure f;
    f.handler->InitRagdoll();
    // Ten steps are 0.2 s, time enough for an unheld limb to fall far beyond the tolerance.
    f.world.Frames(10, kStep);
    EXPECT_NEAR(f.head->transform().position().y, 1.6f, 1e-4f); // held by the animated set-up

    f.handler->ActivateRagdoll(false);
    EXPECT_TRUE(f.handler->IsRagdolled);
    EXPECT_FALSE(f.animator->enabled());
    EXPECT_TRUE(f.mainCollider->isTrigger);
    EXPECT_FALSE(f.mainCollider->enabled());
    EXPECT_TRUE(f.mainBody->isKinematic);
    EXPECT_FALSE(f.mainBody->useGravity);
    for (GameObject* limb : {f.head, f.body}) {
        EXPECT_FALSE(Figure::BodyOf(limb).isKinematic);
        EXPECT_FALSE(Figure::BoxOf(limb).isTrigger);
        EXPECT_TRUE(Figure::BoxOf(limb).enabled());
    }
    // 150 steps of 0.02 s give the limbs 3 s to fall and settle.
    f.world.Frames(150, kStep);
    // Without a push they fall straight down and rest on the floor, the head on the body.
    EXPECT_NEAR(f.body->transform().position().y, 0.2f, 0.03f);
    // The body's cube fills 0 to 0.4, so the head's centre rests at 0.4 + 0.2 = 0.6. The tolerance
    // is wider because two contacts lie below it.
    EXPECT_NEAR(f.head->transform().position().y, 0.6f, 0.05f);
    EXPECT_NEAR(f.head->transform().position().x, 0.0f, 0.05f);

    f.handler->DeActivateRagdoll();
    EXPECT_FALSE(f.handler->IsRagdolled);
    EXPECT_TRUE(f.animator->enabled());
    EXPECT_FALSE(f.mainCollider->isTrigger);
    EXPECT_TRUE(f.mainCollider->enabled());
    // The fixture made this body kinematic, so deactivating sets fixed values and does not bring
    // back what was there before activation.
    EXPECT_FALSE(f.mainBody->isKinematic);
    EXPECT_TRUE(f.mainBody->useGravity);
    EXPECT_TRUE(Figure::BodyOf(f.head).isKinematic);
    EXPECT_FALSE(Figure::BoxOf(f.head).enabled());
}

TEST(RagdollHandler, PushGoesAlongTheDirectionTimesThePowerInItsMode) {
    Figure f;
    f.handler->InitRagdoll();
    // A velocity change ignores mass, so direction (1, 0, 0) times power 3 shows up directly as 3
    // on the x axis.
    f.handler->ForceMode = ForceMode::VelocityChange;
    f.handler->ForceDirection = {1, 0, 0};
    f.handler->ForcePower = 3.0f;

    // The argument decides whether the push is applied on activation. With false the limbs get
    // none, although direction and power are already set.
    f.handler->ActivateRagdoll(false);
    f.world.Frames(1, kStep);
    EXPECT_NEAR(Figure::BodyOf(f.head).velocity.x, 0.0f, 1e-4f);

    f.handler->AddForce(); // a push after the fall has begun
    f.world.Frames(1, kStep);
    EXPECT_NEAR(Figure::BodyOf(f.head).velocity.x, 3.0f, 1e-3f);
    EXPECT_NEAR(Figure::BodyOf(f.hidden).velocity.x, 0.0f, 1e-4f); // not a limb

    Figure pushed;
    pushed.handler->InitRagdoll();
    pushed.handler->ForceMode = ForceMode::Impulse;
    // The direction is used at its full length: 2 times 0.5 is an impulse of 1, which gives 0.25
    // on a mass of 4. A normalised direction would give 0.125.
    pushed.handler->ForceDirection = {0, 0, 2};
    pushed.handler->ForcePower = 0.5f;
    // Set before activation, because the push happens inside that call and its effect depends on
    // the mass.
    Figure::BodyOf(pushed.body).mass = 4.0f;
    pushed.handler->ActivateRagdoll(true);
    pushed.world.Frames(1, kStep);
    EXPECT_NEAR(Figure::BodyOf(pushed.body).velocity.z, 0.25f, 1e-3f); // 1 N·s on 4 kg
}

TEST(RagdollHandler, WithoutMainColliderOrBodyTheLimbsAndControllerStillSwitch) {
    // Both main references are empty here, so activation and deactivation have to skip those parts
    // and still reach the limbs and the animator.
    Figure f(false);
    f.handler->InitRagdoll();
    f.handler->ActivateRagdoll(true);
    EXPECT_TRUE(f.handler->IsRagdolled);
    EXPECT_FALSE(f.animator->enabled());
    EXPECT_FALSE(Figure::BodyOf(f.head).isKinematic);
    f.handler->DeActivateRagdoll();
    EXPECT_TRUE(f.animator->enabled());
    EXPECT_TRUE(Figure::BodyOf(f.head).isKinematic);
    EXPECT_FALSE(f.handler->IsRagdolled);
}
