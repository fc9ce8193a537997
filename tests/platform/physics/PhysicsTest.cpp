/*
 * Runs small scenes in a TestWorld and checks ray casts, trigger callbacks, rigid body motion and
 * collider bounds against numbers worked out by hand. Tests load JSON or build objects in code,
 * change transforms and components directly, and call Frames to let physics steps run and
 * callbacks arrive. ContactLog turns those callbacks into strings; Log and Take empty it on
 * reading, so a comparison covers only what came since the previous read. Queries that follow a
 * change with no frame in between check that the change is seen without a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

using namespace platform;
using testsupport::TestWorld;

namespace {

constexpr float kStep = 0.02f; // one frame of this length runs exactly one physics step

// Writes down the physics callbacks its object receives: "enter Wall", "stay Wall",
// "exit Wall", "hit Floor", "part Floor".
class ContactLog : public Component {
public:
    REFLECT(ContactLog)
    std::vector<std::string> calls;
    // The collision from the latest OnCollisionEnter. Neither OnCollisionExit nor Take clears it,
    // so it can still be checked after the log was read.
    Collision lastHit;

    void OnTriggerEnter(Collider& other) override { calls.push_back("enter " + other.gameObject().name); }
    void OnTriggerStay(Collider& other) override { calls.push_back("stay " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { calls.push_back("exit " + other.gameObject().name); }
    // Copies the collision, so its contacts and relative velocity can be compared once the frame
    // is over. Ongoing contact isn't logged, which lets a body rest on the floor for many steps
    // and still show a single "hit".
    void OnCollisionEnter(const Collision& c) override {
        calls.push_back("hit " + c.collider->gameObject().name);
        lastHit = c;
    }
    void OnCollisionExit(const Collision& c) override { calls.push_back("part " + c.collider->gameObject().name); }

    // Leaves an empty list behind, so the next read starts from nothing.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// Switches off whatever collider its trigger touches, from inside the callback.
class Disarm : public Component {
public:
    REFLECT(Disarm)
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

// Gives each box a ContactLog, which is what lets Log find its callbacks by name. Objects built
// without this helper have none unless the test adds it.
GameObject* MakeBox(Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                    bool trigger = false) {
    GameObject* object = scene.CreateGameObject(name);
    object->transform().localPosition = position;
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    object->AddComponent<ContactLog>();
    return object;
}

// The name must belong to an object in the scene that carries a ContactLog: neither lookup is
// checked. Reading also empties the log.
std::vector<std::string> Log(Scene& scene, const std::string& name) {
    return scene.Find(name)->GetComponent<ContactLog>()->Take();
}

using Strings = std::vector<std::string>;

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// --- ray casts ----------------------------------------------------------------------

// Along +z from the origin: a trigger at 2, a crate at 5 (layer Props), a wall at 10
// (layer Room).
const char* const kCorridor = R"({"layers": ["Default", "Room", "Props"], "objects": [
    {"name": "Ghost", "layer": "Props", "position": [0, 0, 2],
     "components": [{"type": "BoxCollider", "isTrigger": true}]},
    {"name": "Crate", "layer": "Props", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]},
    {"name": "Wall", "layer": "Room", "position": [0, 0, 10],
     "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]}]})";

// A mask has one bit per layer, numbered by place in kCorridor's "layers" list: Default is bit 0,
// Room bit 1, Props bit 2. LayerMask{1u} therefore selects Default, on which the corridor has no
// object.
constexpr LayerMask kRoom{1u << 1};
constexpr LayerMask kProps{1u << 2};

TEST(PhysicsRaycast, HitsTheNearestSolidColliderOnTheMask) {
    TestWorld world;
    world.LoadSceneJson(kCorridor);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        float maxDistance;
        LayerMask mask;
        const char* hit; // nullptr: no hit
        float distance;
    };
    // Expected distances run to the near face: the crate at 5 is 1 deep, so 4.5, and the wall at
    // 10 gives 9.5. A ray that starts inside the crate at 5 skips it and meets the wall at 9.5 - 5
    // = 4.5, the same number as a crate hit, so only the name tells the two apart.
    const Case cases[] = {
        {"passes the trigger, stops at the crate", {0, 0, 0}, {0, 0, 1}, inf, LayerMask::Everything(), "Crate", 4.5f},
        {"direction of any length", {0, 0, 0}, {0, 0, 7}, 100.0f, LayerMask::Everything(), "Crate", 4.5f},
        {"mask leaves the crate out", {0, 0, 0}, {0, 0, 1}, inf, kRoom, "Wall", 9.5f},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4.4f, kProps, nullptr, 0},
        {"nothing on the mask", {0, 0, 0}, {0, 0, 1}, inf, LayerMask{1u}, nullptr, 0},
        {"starts inside the crate", {0, 0, 5}, {0, 0, 1}, inf, LayerMask::Everything(), "Wall", 4.5f},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, LayerMask::Everything(), nullptr, 0},
        {"from far away", {0, 0, -1e6f}, {0, 0, 1}, inf, kRoom, "Wall", 1e6f + 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(world.scene(), c.origin, c.direction, c.maxDistance, c.mask, hit);
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.hit);
        // The tolerance grows with distance because floats get coarser: it stays 0.001 for 4.5,
        // but becomes about 1 for the ray from a million units away, where neighbouring floats are
        // 0.0625 apart.
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f * std::max(1.0f, c.distance * 1e-3f));
        // One normal fits every hit in the table, as each ray travels along +z and meets a face
        // that looks back along -z.
        ExpectVec(hit.normal, {0, 0, -1});
    }
}

// No frame runs anywhere in this test, so each cast has to pick up the changed transform, enabled
// state, trigger flag or active state by itself.
TEST(PhysicsRaycast, SeesDisabledCollidersAndMovedTransformsAtOnce) {
    TestWorld world;
    world.LoadSceneJson(kCorridor);
    Scene& scene = world.scene();
    // Packs name and distance into one string, with the distance in rounded tenths: a crate moved
    // to 3 has its face at 2.5 and reads "Crate 25".
    auto nearest = [&]() -> std::string {
        RaycastHit hit;
        if (!Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit)) return "none";
        return hit.collider->gameObject().name + " " + std::to_string(std::lround(hit.distance * 10));
    };
    GameObject& crate = *scene.Find("Crate");

    crate.transform().localPosition = {0, 0, 3}; // no frame in between
    EXPECT_EQ(nearest(), "Crate 25");
    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(nearest(), "Wall 95");
    crate.GetComponent<BoxCollider>()->SetEnabled(true);
    // Enabling alone would bring back "Crate 25"; the wall is found only because the flag set here
    // is honoured as well.
    crate.GetComponent<BoxCollider>()->isTrigger = true; // as a dragged item becomes
    EXPECT_EQ(nearest(), "Wall 95");
    scene.Find("Wall")->SetActive(false);
    EXPECT_EQ(nearest(), "none");
}

// If the copy shared the original's entry in the physics world, moving or destroying it would
// disturb the crate too. That is why both rays, at x = 3 and x = 0, are cast after each change.
// The Props mask keeps the wall out, so a missing box gives "none".
TEST(PhysicsRaycast, ACopyOfALiveColliderIsInTheWorldOnItsOwn) {
    TestWorld world;
    world.LoadSceneJson(kCorridor);
    Scene& scene = world.scene();
    auto nearest = [&](float x) -> std::string {
        RaycastHit hit;
        if (!Physics::Raycast(scene, {x, 0, 0}, {0, 0, 1}, 100.0f, kProps, hit)) return "none";
        return hit.collider->gameObject().name;
    };
    GameObject& crate = *scene.Find("Crate");
    GameObject* copy = scene.Instantiate(crate);
    copy->name = "Copy";
    copy->transform().localPosition = {3, 0, 5};
    world.Frames(1, kStep);
    EXPECT_EQ(nearest(3), "Copy");
    EXPECT_EQ(nearest(0), "Crate");

    scene.Destroy(copy); // takes only the copy out
    world.Frames(1, kStep);
    EXPECT_EQ(nearest(3), "none");
    EXPECT_EQ(nearest(0), "Crate");
}

TEST(PhysicsRaycast, HitsRotatedAndScaledBoxesWhereTheyAre) {
    TestWorld world;
    Scene& scene = world.scene();
    // Stretched 4 along its own z, then turned a quarter about y: 4 wide along x, 1 deep.
    GameObject* plank = MakeBox(scene, "Plank", {0, 0, 5});
    plank->transform().localScale = {1, 1, 4};
    plank->transform().localRotation = Transform::EulerToQuat({0, 90, 0});
    // A cube turned 45 degrees about y shows an edge to the ray.
    GameObject* diamond = MakeBox(scene, "Diamond", {0, 0, 20});

    RaycastHit hit;
    // The plank covers x from -2 to 2, so a ray at x = 1.5 meets it only if scale and rotation
    // both apply, scale first. Left unscaled, unturned or turned before scaling, it would reach no
    // further than 0.71 and the ray would pass by.
    ASSERT_TRUE(Physics::Raycast(scene, {1.5f, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Plank");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ExpectVec(hit.point, {1.5f, 0, 4.5f});

    // The plank is wide enough to block the second ray as well, so it has to go before the diamond
    // can be hit.
    plank->SetActive(false);
    diamond->transform().localRotation = Transform::EulerToQuat({0, 45, 0});
    ASSERT_TRUE(Physics::Raycast(scene, {0.2f, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::Everything(), hit));
    const float half = std::sqrt(0.5f);
    // The diamond's front edge lies half a diagonal, 0.707, before its centre, at 19.293. Its
    // faces recede one unit for each unit sideways, so at x = 0.2 the hit comes 0.2 later, at
    // 19.493.
    EXPECT_NEAR(hit.distance, 20.0f - half + 0.2f, 1e-3f);
    ExpectVec(hit.normal, {half, 0, -half});
}

// --- triggers -----------------------------------------------------------------------

TEST(PhysicsTriggers, EnterStayEveryStepAndExitReachBothObjects) {
    TestWorld world;
    Scene& scene = world.scene();
    // A dragged item: a trigger without a body, moved by setting its transform.
    GameObject* item = MakeBox(scene, "Item", {0, 0, 0}, glm::vec3(1.0f), true);
    MakeBox(scene, "Wall", {5, 0, 0});

    item->transform().localPosition = {4.0f, 0, 0}; // faces touch: not an overlap
    world.Frames(1, kStep);
    EXPECT_EQ(Log(scene, "Item"), Strings{});

    // The item's right face is now at 4.7 and the wall's left face at 4.5, an overlap of 0.2.
    item->transform().localPosition = {4.2f, 0, 0};
    world.Frames(1, kStep);
    EXPECT_EQ(Log(scene, "Item"), Strings{"enter Wall"});
    EXPECT_EQ(Log(scene, "Wall"), Strings{"enter Item"});

    world.Frames(3, kStep);
    EXPECT_EQ(Log(scene, "Item"), (Strings{"stay Wall", "stay Wall", "stay Wall"}));
    EXPECT_EQ(Log(scene, "Wall"), (Strings{"stay Item", "stay Item", "stay Item"}));

    item->transform().localPosition = {0, 0, 0};
    // Two steps but one exit: the second step must add nothing for a pair that has already ended.
    world.Frames(2, kStep);
    EXPECT_EQ(Log(scene, "Item"), Strings{"exit Wall"});
    EXPECT_EQ(Log(scene, "Wall"), Strings{"exit Item"});
}

TEST(PhysicsTriggers, TheEndOfOneOfTwoOverlapsExitsThatOneAfterTheStays) {
    TestWorld world;
    Scene& scene = world.scene();
    GameObject* item = MakeBox(scene, "Item", {0, 0, 0}, {3, 1, 1}, true);
    MakeBox(scene, "Left", {-1.5f, 0, 0});
    // The ball gets no ContactLog, so its side of the pair is not checked; the item's log covers
    // it.
    SphereCollider* ball = scene.CreateGameObject("Ball")->AddComponent<SphereCollider>();
    ball->transform().localPosition = {1.5f, 0, 0};
    world.Frames(1, kStep);
    EXPECT_EQ(Log(scene, "Item"), (Strings{"enter Left", "enter Ball"}));
    EXPECT_EQ(Log(scene, "Left"), Strings{"enter Item"});

    // The item, 3 wide, now spans -0.9 to 2.1. Left ends at -1, so that pair is over, while the
    // ball's centre at 1.5 is still inside.
    item->transform().localPosition = {0.6f, 0, 0}; // leaves Left, still in Ball
    world.Frames(1, kStep);
    EXPECT_EQ(Log(scene, "Item"), (Strings{"stay Ball", "exit Left"}));
    EXPECT_EQ(Log(scene, "Left"), Strings{"exit Item"});
    world.Frames(1, kStep);
    EXPECT_EQ(Log(scene, "Item"), Strings{"stay Ball"});
}

TEST(PhysicsTriggers, ACollidingColliderThatLeavesTheWorldGivesItsExit) {
    struct Case {
        const char* what;
        // A plain function pointer is enough since the lambdas capture nothing. The scene is
        // passed for the one case that needs it, Destroy.
        void (*leave)(Scene&, GameObject& wall);
    };
    const Case cases[] = {
        {"collider disabled", [](Scene&, GameObject& wall) { wall.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"object deactivated", [](Scene&, GameObject& wall) { wall.SetActive(false); }},
        {"object destroyed", [](Scene& scene, GameObject& wall) { scene.Destroy(&wall); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        Scene& scene = world.scene();
        MakeBox(scene, "Item", {0, 0, 0}, glm::vec3(1.0f), true);
        GameObject* wall = MakeBox(scene, "Wall", {0.5f, 0, 0});
        world.Frames(1, kStep);
        EXPECT_EQ(Log(scene, "Item"), Strings{"enter Wall"});
        EXPECT_EQ(Log(scene, "Wall"), Strings{"enter Item"});

        c.leave(scene, *wall);
        // The wall's own log is not read again, as in one case the wall is destroyed. Even there
        // the item's handler reads the other object's name, so the exit has to arrive while the
        // wall can still be read.
        world.Frames(3, kStep);
        Strings itemLog = Log(scene, "Item");
        ASSERT_FALSE(itemLog.empty());
        // Stays may come before the exit, depending on when the removal takes effect, so only the
        // last entry and the number of exits are fixed.
        EXPECT_EQ(itemLog.back(), "exit Wall");
        EXPECT_EQ(std::count(itemLog.begin(), itemLog.end(), "exit Wall"), 1);
    }
}

TEST(PhysicsTriggers, AHandlerThatDisablesWhatItTouchesEndsThosePairsCleanly) {
    TestWorld world;
    Scene& scene = world.scene();
    GameObject* item = MakeBox(scene, "Item", {0, 0, 0}, {3, 1, 1}, true);
    // Sits beside the ContactLog from MakeBox, so the item both records each enter and ends the
    // pair during it.
    item->AddComponent<Disarm>();
    MakeBox(scene, "Left", {-1.5f, 0, 0});
    MakeBox(scene, "Right", {1.5f, 0, 0});

    // The second frame shows that nothing more arrives for pairs which ended inside their own
    // enter.
    world.Frames(2, kStep);
    // Each enter is answered by its exit at once; the disabled side never hears of it.
    EXPECT_EQ(Log(scene, "Item"), (Strings{"enter Left", "exit Left", "enter Right", "exit Right"}));
    EXPECT_EQ(Log(scene, "Left"), Strings{});
    EXPECT_EQ(Log(scene, "Right"), Strings{});
}

// --- rigid bodies -------------------------------------------------------------------

TEST(PhysicsBodies, ADynamicBodyFallsWritesBackAndLandsWithACollision) {
    // Each side sees its own normal whichever object Bullet lists first; growing the
    // floor rebuilds it behind the ball and turns Bullet's order round.
    for (const bool regrowFloor : {false, true}) {
        SCOPED_TRACE(regrowFloor ? "floor rebuilt" : "floor as made");
        TestWorld world;
        Scene& scene = world.scene();
        auto* floorLog = MakeBox(scene, "Floor", {0, -0.5f, 0}, {20, 1, 20})->GetComponent<ContactLog>();
        GameObject* ball = scene.CreateGameObject("Ball");
        ball->transform().localPosition = {0, 10, 0};
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
        auto* body = ball->AddComponent<Rigidbody>();
        auto* log = ball->AddComponent<ContactLog>();
        world.Frames(1, kStep);
        // Only width and depth grow. The floor's top stays at y = 0, so both rounds share the
        // expected heights below.
        if (regrowFloor) scene.Find("Floor")->GetComponent<BoxCollider>()->size = {30, 1, 30};

        world.Frames(24, kStep); // 0.5 s of free fall in all
        const float g = 9.81f;
        // Exact free fall for 0.5 s is 1.226 m. Stepping updates velocity before position and
        // falls slightly further: 9.81 x 0.02 x 0.02 x (1 + ... + 25) = 1.275 m. The tolerance of
        // 0.06 covers that 0.049 gap.
        EXPECT_NEAR(ball->transform().position().y, 10.0f - 0.5f * g * 0.25f, 0.06f);
        EXPECT_NEAR(body->velocity.y, -g * 0.5f, 1e-3f);
        EXPECT_TRUE(log->calls.empty());

        // Another 3 s. The ball lands about 1.4 s after its start, which leaves well over a second
        // to settle with its centre one radius above the floor.
        world.Frames(150, kStep);
        EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
        EXPECT_NEAR(body->velocity.y, 0.0f, 0.05f);
        ASSERT_EQ(log->Take(), Strings{"hit Floor"});
        ASSERT_EQ(floorLog->Take(), Strings{"hit Ball"});
        ASSERT_FALSE(log->lastHit.contacts.empty());
        ASSERT_FALSE(floorLog->lastHit.contacts.empty());
        ExpectVec(log->lastHit.contacts[0].normal, {0, 1, 0}); // from the other towards the receiver
        ExpectVec(floorLog->lastHit.contacts[0].normal, {0, -1, 0});
        const glm::vec3 point = log->lastHit.contacts[0].point;
        EXPECT_NEAR(point.x, 0.0f, 1e-3f);
        EXPECT_NEAR(point.z, 0.0f, 1e-3f);
        // At about 13.7 m/s the ball covers 0.27 m in a step, hence the limit of 0.3.
        EXPECT_LT(std::abs(point.y), 0.3f); // within one step of travel from the floor's top
        // Relative velocity is the other object's minus the receiver's. The ball falls at about
        // -13.7 onto a still floor, so it sees 0 - (-13.7), positive, and the floor sees the same
        // value negated.
        EXPECT_GT(log->lastHit.relativeVelocity.y, 10.0f); // it hit at about 14 m/s
        EXPECT_LT(floorLog->lastHit.relativeVelocity.y, -10.0f);

        ball->transform().localPosition = {0, 5, 0}; // moved by hand: teleported, then falls again
        world.Frames(2, kStep);
        EXPECT_EQ(log->Take(), Strings{"part Floor"});
        // Two steps from rest drop the ball by only about 0.012 m. A speed kept from before or a
        // move that was ignored would fall outside this narrow band.
        EXPECT_LT(ball->transform().position().y, 5.0f);
        EXPECT_GT(ball->transform().position().y, 4.9f);
    }
}

TEST(PhysicsBodies, AddForceActsInTheNextStepByMode) {
    struct Case {
        ForceMode mode;
        float velocity; // after one step of 0.02 s, for (4, 0, 0) on 2 kg
    };
    // Force and Impulse divide by the mass, Force and Acceleration multiply by the step: 0.04,
    // 0.08, 2 and 4 m/s in this order.
    const Case cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 4.0f * kStep},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TestWorld world;
        GameObject* puck = world.scene().CreateGameObject("Puck");
        puck->AddComponent<BoxCollider>();
        auto* body = puck->AddComponent<Rigidbody>();
        body->mass = 2.0f;
        // With gravity off, the push is all that can change the velocity, so y and z must stay 0.
        body->useGravity = false;

        body->AddForce({4, 0, 0}, c.mode);
        EXPECT_EQ(body->velocity, glm::vec3(0.0f)); // nothing until the step
        world.Frames(1, kStep);
        ExpectVec(body->velocity, {c.velocity, 0, 0}, 1e-4f);
        world.Frames(1, kStep); // a force lasts one step only
        ExpectVec(body->velocity, {c.velocity, 0, 0}, 1e-4f);
        // The first step already moves at the new velocity, so two steps count in full: for
        // VelocityChange, 2 x 4 x 0.02 = 0.16 m.
        EXPECT_NEAR(puck->transform().position().x, 2.0f * c.velocity * kStep, 1e-4f);
    }
}

TEST(PhysicsBodies, AKinematicBodyMovedWhileNothingFallsHitsWithTheSpeedOfItsLastStep) {
    // Until the ball arrives no step has anything to simulate; the pusher's speed must
    // still come from its last step's motion, not from all it moved since it was made.
    TestWorld world;
    Scene& scene = world.scene();
    GameObject* pusher = MakeBox(scene, "Pusher", {0, 0, 0});
    auto* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->isKinematic = true;
    const float speed = 1.0f; // m/s along x
    // These moves add up to 0.6 m. Measured from where the pusher was made, the final step would
    // look like 0.62 m in 0.02 s, or 31 m/s instead of 1.
    for (int i = 0; i < 30; ++i) {
        pusher->transform().localPosition.x += speed * kStep;
        world.Frames(1, kStep);
    }
    GameObject* ball = scene.CreateGameObject("Ball");
    // Half the box plus the radius is 1.0, so at 0.97 the two overlap by 0.03 at once, and by 0.05
    // after the pusher's last move. That ensures a hit in the single step that follows.
    ball->transform().localPosition = {pusher->transform().localPosition.x + 0.97f, 0, 0};
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<Rigidbody>()->useGravity = false;
    auto* log = ball->AddComponent<ContactLog>();
    pusher->transform().localPosition.x += speed * kStep;
    world.Frames(1, kStep);

    ASSERT_EQ(log->Take(), Strings{"hit Pusher"});
    // Only the size of the speed matters here; the sign is covered by the landing test.
    EXPECT_NEAR(std::abs(log->lastHit.relativeVelocity.x), speed, 0.05f);
}

// --- bounds -------------------------------------------------------------------------

TEST(PhysicsBounds, FollowTheColliderThroughItsTransform) {
    TestWorld world;
    Scene& scene = world.scene();
    struct Case {
        const char* what;
        Collider* collider;
        glm::vec3 center, extents;
    };
    auto place = [&](const char* name, glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
        GameObject* o = scene.CreateGameObject(name);
        o->transform().localPosition = position;
        o->transform().localRotation = Transform::EulerToQuat(euler);
        o->transform().localScale = scale;
        return o;
    };
    // Size 2 x 1 x 1 scaled by 3 on y is 2 x 3 x 1, and the quarter turn about z makes it 3 x 2 x
    // 1: extents 1.5, 1, 0.5. The centre offset lies along z, which neither scale nor turn
    // affects, so it simply adds to the position.
    auto* slab = place("Slab", {10, 0, 0}, {0, 0, 90}, {1, 3, 1})->AddComponent<BoxCollider>();
    slab->size = {2, 1, 1};
    slab->center = {0, 0, 1};
    // Half a side is 1, so after 45 degrees the corners reach the square root of 2 along x and z,
    // while y keeps 1.
    auto* cube = place("Cube", {0, 0, 0}, {0, 45, 0}, {1, 1, 1})->AddComponent<BoxCollider>();
    cube->size = {2, 2, 2};
    // Its radius is left at the default, and the expected 1.5 is 0.5 times 3, the largest of the
    // three scales.
    auto* ball = place("Ball", {0, 1, 0}, {30, 0, 0}, {1, 3, 2})->AddComponent<SphereCollider>();
    auto* pill = place("Pill", {0, 0, 0}, {0, 90, 0}, {1, 1, 1})->AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along x. The height of 4 includes the round ends, so it reaches
    // 2 each way, along z once turned.
    pill->direction = 0;
    pill->height = 4.0f;
    const float diagonal = std::sqrt(2.0f);
    const Case cases[] = {
        {"box: scaled 3 on y, then a quarter turn about z", slab, {10, 0, 1}, {1.5f, 1, 0.5f}},
        {"box: 45 degrees about y", cube, {0, 0, 0}, {diagonal, 1, diagonal}},
        {"sphere: largest scale, turns don't matter", ball, {0, 1, 0}, {1.5f, 1.5f, 1.5f}},
        {"capsule along x, turned onto z", pill, {0, 0, 0}, {0.5f, 0.5f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bounds b = c.collider->bounds();
        ExpectVec(b.center, c.center);
        ExpectVec(b.extents, c.extents);
        ExpectVec(b.size(), c.extents * 2.0f);
        ExpectVec(b.min(), c.center - c.extents);
    }
}

} // namespace
