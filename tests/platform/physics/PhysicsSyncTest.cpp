// The world hands Bullet only what changed since it last looked: these cases change
// a collider in every way the check must notice, after it has been synced and left
// alone long enough to sleep.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

using namespace platform;
using testsupport::TestWorld;

namespace {

constexpr float kStep = 0.02f; // one frame of this length runs exactly one physics step

// What a ray along +x from the origin meets first, and how far (tenths of a unit).
std::string Nearest(Scene& scene) {
    RaycastHit hit;
    if (!Physics::Raycast(scene, {0, 0, 0}, {1, 0, 0}, 100.0f, LayerMask::Everything(), hit)) return "none";
    // Rounding to tenths hides float noise and lets one string carry both answers: a Box hit at
    // 9.5 reads "Box 95".
    return hit.collider->gameObject().name + " " + std::to_string(std::lround(hit.distance * 10));
}

// Shelf at x 10 carries Box (1 wide, at the shelf's centre); Wall at x 20.
const char* const kRoom = R"({"objects": [
    {"name": "Shelf", "position": [10, 0, 0], "children": [
        {"name": "Box", "components": [{"type": "BoxCollider"}]}]},
    {"name": "Wall", "position": [20, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 4, 4]}]},
    {"name": "Stand", "position": [-5, 0, 0]}]})";

TEST(PhysicsSync, RayCastsAndStepsSeeEveryKindOfChangeToASyncedCollider) {
    struct Case {
        std::string name;
        std::function<void(Scene&)> change;
        std::string seen;
    };
    // Expected distances go to the near face. Box is 1 wide at x 10, so 9.5; with the shelf at 4,
    // 3.5; scaled by 5, 10 - 2.5 = 7.5; turned by 45 degrees, its corner points at the ray, 10 -
    // 0.707 = 9.29, rounded to 93. Where Box is lifted by 2, sits behind the origin or is a
    // trigger, the ray goes on to Wall at 19.5.
    const std::vector<Case> cases = {
        {"nothing", [](Scene&) {}, "Box 95"},
        {"parent moved", [](Scene& s) { s.Find("Shelf")->transform().localPosition.x = 4; }, "Box 35"},
        {"parent scaled", [](Scene& s) { s.Find("Shelf")->transform().localScale = {5, 1, 1}; }, "Box 75"},
        {"parent turned",
         [](Scene& s) { s.Find("Shelf")->transform().localRotation = Transform::EulerToQuat({0, 0, 45}); }, "Box 93"},
        {"own size", [](Scene& s) { s.FindByPath("Shelf/Box")->GetComponent<BoxCollider>()->size = {3, 1, 1}; }, "Box 85"},
        {"own centre", [](Scene& s) { s.FindByPath("Shelf/Box")->GetComponent<BoxCollider>()->center = {0, 2, 0}; },
         "Wall 195"},
        {"moved to another parent, local pose kept",
         [](Scene& s) { s.FindByPath("Shelf/Box")->transform().SetParent(&s.Find("Stand")->transform(), false); }, "Wall 195"},
        {"moved to another parent, world pose kept",
         [](Scene& s) {
             // Box keeps its world x of 10 while Stand is at -5; Stand then moves by 3 and takes
             // it to 13, near face 12.5.
             s.FindByPath("Shelf/Box")->transform().SetParent(&s.Find("Stand")->transform());
             s.Find("Stand")->transform().localPosition = {-2, 0, 0};
         },
         "Box 125"},
        {"made a trigger", [](Scene& s) { s.FindByPath("Shelf/Box")->GetComponent<BoxCollider>()->isTrigger = true; },
         "Wall 195"},
        {"placed by world position", [](Scene& s) { s.FindByPath("Shelf/Box")->transform().SetPosition({6, 0, 0}); },
         "Box 55"},
        {"parent switched off, moved, switched on",
         [](Scene& s) {
             GameObject* shelf = s.Find("Shelf");
             shelf->SetActive(false);
             shelf->transform().localPosition.x = 3;
             shelf->SetActive(true);
         },
         "Box 25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice in a fresh world, as the change may be met first by a ray cast
        // between steps or by a physics step, and both have to notice it.
        for (const bool stepFirst : {false, true}) {
            SCOPED_TRACE(stepFirst ? "read by a step first" : "read by the ray cast");
            TestWorld world;
            world.LoadSceneJson(kRoom);
            Scene& scene = world.scene();
            world.Frames(5, kStep);
            // Makes sure the old pose has been synced; without it, a later match could come from a
            // first sync.
            ASSERT_EQ(Nearest(scene), "Box 95");
            c.change(scene);
            if (stepFirst) world.Frames(1, kStep);
            EXPECT_EQ(Nearest(scene), c.seen);
        }
    }
}

TEST(PhysicsSync, ASleepingStaticColliderMovedUnderAFallingBodyStopsIt) {
    TestWorld world;
    Scene& scene = world.scene();
    GameObject* floor = scene.CreateGameObject("Floor");
    // With a width of 20 it spans x 90 to 110, well clear of the ball at 0.
    floor->transform().localPosition = {100, -0.5f, 0}; // far away at first
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    GameObject* ball = scene.CreateGameObject("Ball");
    ball->transform().localPosition = {0, 3, 0};
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<Rigidbody>()->useGravity = false;
    world.Frames(30, kStep);
    ASSERT_NEAR(ball->transform().position().y, 3.0f, 1e-4f);

    floor->transform().localPosition = {0, -0.5f, 0};
    ball->GetComponent<Rigidbody>()->useGravity = true;
    world.Frames(150, kStep);
    // The floor's top is at -0.5 + 0.5 = 0, so a ball of radius 0.5 rests with its centre at 0.5;
    // the tolerance leaves room for a small gap or overlap at the contact.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST(PhysicsSync, ABodyAddedOrRemovedLaterSwitchesItsCollidersRole) {
    TestWorld world;
    Scene& scene = world.scene();
    GameObject* crate = scene.CreateGameObject("Crate");
    crate->transform().localPosition = {0, 10, 0};
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<SphereCollider>()->center = {0, 1, 0}; // rides along: not the body
    world.Frames(5, kStep);
    ASSERT_EQ(crate->transform().position().y, 10.0f) << "no body yet: static";

    auto* body = crate->AddComponent<Rigidbody>();
    world.Frames(10, kStep);
    const float fallen = crate->transform().position().y;
    EXPECT_LT(fallen, 9.9f);
    RaycastHit hit;
    // The ray comes from above and meets the sphere before the box: its centre 1 above the crate
    // plus its radius of 0.5 gives the 1.5.
    ASSERT_TRUE(Physics::Raycast(scene, {0, 30, 0}, {0, -1, 0}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_NEAR(hit.point.y, fallen + 1.5f, 1e-3f) << "the riding sphere follows the body";

    body->SetEnabled(false);
    world.Frames(10, kStep);
    // Compared exactly, as physics is no longer to write to the transform, not even a rounding.
    EXPECT_EQ(crate->transform().position().y, fallen) << "static again";
}

// Counts the trigger enters its object receives.
class EnterCount : public Component {
public:
    REFLECT(EnterCount)
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// Counts the solid contacts its object begins.
class CollisionCount : public Component {
public:
    REFLECT(CollisionCount)
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

// A body that stands still is not looked at again by the broadphase: a collider made
// where it stands must find it as it is made, and one made while the world had no body
// must be found by the body made later.
TEST(PhysicsSync, AColliderMadeWhereAStillBodyStandsMeetsIt) {
    for (const bool bodyFirst : {true, false}) {
        SCOPED_TRACE(bodyFirst ? "body first" : "box first");
        TestWorld world;
        Scene& scene = world.scene();
        const auto makeBall = [&] {
            GameObject* ball = scene.CreateGameObject("Ball");
            ball->AddComponent<SphereCollider>()->radius = 0.5f;
            ball->AddComponent<Rigidbody>()->useGravity = false;
            return ball->AddComponent<CollisionCount>();
        };
        const auto makeBox = [&] {
            GameObject* box = scene.CreateGameObject("Box");
            box->transform().localPosition = {0.9f, 0, 0}; // overlaps the ball by a tenth
            box->AddComponent<BoxCollider>();
        };
        CollisionCount* ball = nullptr;
        if (bodyFirst) {
            ball = makeBall();
            world.Frames(30, kStep); // long enough to leave the broadphase's moving set
            ASSERT_EQ(ball->enters, 0);
            makeBox();
        } else {
            makeBox();
            world.Frames(30, kStep);
            ball = makeBall();
        }
        world.Frames(2, kStep);
        EXPECT_EQ(ball->enters, 1);
    }
}

TEST(PhysicsSync, ATriggerRidingOnAMovingBodyMeetsWhatItReachesInTheSameStep) {
    TestWorld world;
    Scene& scene = world.scene();
    GameObject* cart = scene.CreateGameObject("Cart");
    // Kept small so that the body itself stays out of the gate: after 20 steps it reaches only 2.0
    // + 0.1 = 2.1.
    cart->AddComponent<SphereCollider>()->radius = 0.1f;
    auto* body = cart->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {5, 0, 0}; // 0.1 a step
    GameObject* sensor = scene.CreateGameObject("Sensor", &cart->transform());
    sensor->transform().localPosition = {1, 0, 0};
    auto* reach = sensor->AddComponent<SphereCollider>();
    reach->radius = 0.25f;
    reach->isTrigger = true;
    auto* count = sensor->AddComponent<EnterCount>();
    GameObject* gate = scene.CreateGameObject("Gate");
    gate->transform().localPosition = {3, 0, 0}; // from x 2.5
    gate->AddComponent<BoxCollider>();
    for (int frame = 1; frame <= 20; ++frame) {
        world.Frames(1, kStep);
        const bool reached = sensor->transform().position().x + 0.25f > 2.5f;
        // The enter is due in the very frame the sensor's edge passes 2.5. The edge starts at 1.25
        // and gains 0.1 a step: 2.45 after 12, 2.55 after 13. The threshold falls between two
        // steps, so float noise does not shift the frame, and the count has to stay at 1 as the
        // sensor goes deeper.
        ASSERT_EQ(count->enters, reached ? 1 : 0) << "frame " << frame << ", sensor at x "
                                                  << sensor->transform().position().x;
    }
}

TEST(PhysicsSync, RemovingObjectsDropsOnlyTheirColliders) {
    // Many boxes in a row along +x; every other one is destroyed in one frame.
    TestWorld world;
    Scene& scene = world.scene();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 40; ++i) {
        GameObject* box = scene.CreateGameObject("Box " + std::to_string(i));
        box->transform().localPosition = {2.0f + 2.0f * static_cast<float>(i), 0, 0};
        box->AddComponent<BoxCollider>();
        // A second collider on each object, high above the ray, so that removing one object has to
        // drop two of them.
        box->AddComponent<SphereCollider>()->center = {0, 3, 0};
        boxes.push_back(box);
    }
    world.Frames(2, kStep);
    for (int i = 0; i < 40; i += 2) scene.Destroy(boxes[static_cast<std::size_t>(i)]);
    world.Frames(2, kStep);
    // Box i stands at 2 + 2i, so Box 1 is at 4 with its near face at 3.5.
    EXPECT_EQ(Nearest(scene), "Box 1 35");
    scene.Destroy(boxes[1]);
    // A removal and a move fall in the same frame: Box 3 goes from 8 to 1, near face 0.5.
    boxes[3]->transform().localPosition.x = 1.0f;
    world.Frames(1, kStep);
    EXPECT_EQ(Nearest(scene), "Box 3 5");
    boxes[3]->GetComponent<BoxCollider>()->SetEnabled(false);
    // No frame runs after the collider is switched off, so the ray cast itself has to notice. Box
    // 5 at 12 is next, at 11.5.
    EXPECT_EQ(Nearest(scene), "Box 5 115");
}

} // namespace
