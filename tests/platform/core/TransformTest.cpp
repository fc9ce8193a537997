/*
 * Compares the world pose a transform reports with one worked out anew by walking up its parents,
 * to catch a cached value that outlived a change. Rig builds a small hierarchy, and its
 * ExpectFresh both checks the four transforms and, by reading them, leaves world poses that the
 * next change has to make out of date. The other tests cover world writes under a moved parent, a
 * parent destroyed and replaced, and the version number that goes with the world pose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

using platform::Transform;

namespace {

// The world matrix worked out from the local fields alone, with no cache.
glm::mat4 FromScratch(const Transform& t) {
    // Matrices apply right to left to a column vector: scale first, then rotation, then
    // translation. In another order localScale could stretch localPosition.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
                            glm::scale(glm::mat4(1.0f), t.localScale);
    return t.parent() ? FromScratch(*t.parent()) * local : local;
}
// Rotations are chained apart from the matrix: once a scaled parent sits above a turned child, the
// matrix can hold shear, and no rotation can be read straight from it.
glm::quat RotationFromScratch(const Transform& t) {
    return t.parent() ? RotationFromScratch(*t.parent()) * t.localRotation : t.localRotation;
}
// Multiplies the scales axis by axis and ignores the rotations in between, so under a turned child
// it only approximates the true world scale; lossyScale is held to this same product.
glm::vec3 ScaleFromScratch(const Transform& t) {
    return t.parent() ? ScaleFromScratch(*t.parent()) * t.localScale : t.localScale;
}

void ExpectNear(const glm::vec3& got, const glm::vec3& want, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " axis " << i;
}

// Root -> Arm -> Hand, and a second root, Shelf, to move things to.
struct Rig {
    // Members are initialised in declaration order, so scene comes first and a parent stands
    // before its child.
    platform::Scene scene;
    Transform& root = scene.CreateGameObject("Root")->transform();
    Transform& arm = scene.CreateGameObject("Arm", &root)->transform();
    Transform& hand = scene.CreateGameObject("Hand", &arm)->transform();
    Transform& shelf = scene.CreateGameObject("Shelf")->transform();

    Rig() {
        root.localPosition = {1, 0, 0};
        arm.localPosition = {0, 2, 0};
        hand.localPosition = {0, 0, 3};
        shelf.localPosition = {-5, 1, 0};
    }

    // Every world read of every transform agrees with a computation from scratch.
    void ExpectFresh(const std::string& step) {
        for (Transform* t : {&root, &arm, &hand, &shelf}) {
            const std::string what = step + ": " + t->gameObject().name;
            const glm::mat4 m = FromScratch(*t);
            ExpectNear(t->position(), glm::vec3(m[3]), what + " position");
            const glm::quat q = RotationFromScratch(*t);
            // q and -q are the same rotation, so the dot product may be 1 or -1; the absolute
            // value accepts both.
            EXPECT_NEAR(std::abs(glm::dot(t->rotation(), q)), 1.0f, 1e-5f) << what << " rotation";
            ExpectNear(t->lossyScale(), ScaleFromScratch(*t), what + " scale");
            ExpectNear(t->TransformPoint({1, 1, 1}), glm::vec3(m * glm::vec4(1, 1, 1, 1)), what + " point");
            ExpectNear(t->InverseTransformPoint({2, 3, 4}), glm::vec3(glm::inverse(m) * glm::vec4(2, 3, 4, 1)),
                       what + " inverse point");
        }
    }
};

TEST(Transform, WorldReadsFollowEveryChangeAboveThem) {
    // Each step changes one thing; every transform is read in full before and after,
    // so a world pose cached before the change is what a stale read would give.
    struct Step {
        std::string name;
        std::function<void(Rig&)> change;
    };
    // The steps run in order on one rig and build on each other: the shelf moves the arm only
    // while the arm hangs under it. Fields are written directly, even a single axis, so no setter
    // announces those changes.
    const std::vector<Step> steps = {
        {"root moved", [](Rig& r) { r.root.localPosition = {4, 0, -1}; }},
        {"root turned", [](Rig& r) { r.root.localRotation = Transform::EulerToQuat({0, 90, 0}); }},
        {"root scaled", [](Rig& r) { r.root.localScale = {2, 1, 0.5f}; }},
        {"arm moved by one axis", [](Rig& r) { r.arm.localPosition.y = 7; }},
        {"arm turned in world", [](Rig& r) { r.arm.SetEulerAngles({30, 0, 10}); }},
        {"hand placed in world", [](Rig& r) { r.hand.SetPosition({0, 0, 0}); }},
        {"arm moved to the shelf, world pose kept", [](Rig& r) { r.arm.SetParent(&r.shelf); }},
        {"shelf moved under the arm", [](Rig& r) { r.shelf.localPosition = {9, 9, 9}; }},
        {"shelf scaled under the arm", [](Rig& r) { r.shelf.localScale = glm::vec3(3.0f); }},
        {"arm back to the root, local pose kept", [](Rig& r) { r.arm.SetParent(&r.root, false); }},
        {"shelf moved, no longer above the arm", [](Rig& r) { r.shelf.localPosition = {0, -3, 0}; }},
        {"hand to the top", [](Rig& r) { r.hand.SetParent(nullptr); }},
        {"hand under the shelf, local pose kept", [](Rig& r) { r.hand.SetParent(&r.shelf, false); }},
    };
    Rig rig;
    rig.ExpectFresh("start");
    for (const Step& step : steps) {
        step.change(rig);
        rig.ExpectFresh(step.name);
    }
}

TEST(Transform, AWorldWriteUnderAMovedParentLandsWhereAsked) {
    // SetPosition and SetRotation read the parent's (cached) inverse; the parent moves
    // between the reads.
    Rig rig;
    rig.hand.SetPosition({1, 1, 1});
    rig.arm.localPosition = {0, -4, 2};
    rig.arm.localScale = {2, 2, 2};
    // Asks for the same point again. The arm is now at (1,-4,2) with scale 2, so the hand's local
    // position has to become (0,2.5,-0.5); with the old inverse it would be (0,-1,1) and the hand
    // would end at (1,-6,4).
    rig.hand.SetPosition({1, 1, 1});
    ExpectNear(rig.hand.position(), {1, 1, 1}, "after the parent moved");
    rig.root.localRotation = Transform::EulerToQuat({0, 0, 45});
    rig.hand.SetRotation(Transform::EulerToQuat({0, 30, 0}));
    EXPECT_NEAR(std::abs(glm::dot(rig.hand.rotation(), Transform::EulerToQuat({0, 30, 0}))), 1.0f, 1e-5f)
        << "after the grandparent turned";
    ExpectNear(rig.hand.position(), FromScratch(rig.hand)[3], "moved along with the grandparent");
}

TEST(Transform, ChildrenFollowObjectsBeingDestroyedAndTheirSuccessors) {
    Rig rig;
    platform::GameObject* crate = rig.scene.CreateGameObject("Crate");
    crate->transform().localPosition = {7, 7, 7};
    rig.hand.SetParent(&crate->transform(), false);
    rig.ExpectFresh("hand in the crate");

    // Destroyed objects live until the end of the frame, and can still be moved.
    const platform::Ref<platform::GameObject> going(crate);
    rig.scene.Destroy(crate);
    crate->transform().localPosition = {0, 8, 0};
    ExpectNear(rig.hand.position(), glm::vec3(0, 8, 3), "in a crate that is going");
    // The hand leaves before the frame ends, as it is still needed once the crate is gone; its
    // local (0,0,3) is kept.
    rig.hand.SetParent(&rig.shelf, false);
    rig.scene.Tick(1.0f / 60.0f);
    ASSERT_FALSE(going);

    // A new object may take the freed memory of the old one.
    platform::GameObject* box = rig.scene.CreateGameObject("Box");
    box->transform().localPosition = {-1, -2, -3};
    // If the box sits at the crate's old address, the parent pointer alone cannot tell the two
    // apart, and a pose cached for the crate would look current.
    rig.hand.SetParent(&box->transform(), false);
    ExpectNear(rig.hand.position(), glm::vec3(-1, -2, 0), "in the box that came after");
    box->SetActive(false);
    // Written while the box is inactive, the scale still has to reach the hand: its local z of 3
    // is doubled, so -3 + 2 * 3 = 3.
    box->transform().localScale = {2, 2, 2};
    box->SetActive(true);
    ExpectNear(rig.hand.position(), glm::vec3(-1, -2, 3), "after a scale while switched off");
}

TEST(Transform, WorldVersionChangesExactlyWhenTheWorldPoseMayHave) {
    Rig rig;
    const auto versions = [&] {
        return std::vector<std::uint64_t>{rig.root.worldVersion(), rig.arm.worldVersion(), rig.hand.worldVersion(),
                                          rig.shelf.worldVersion()};
    };
    std::vector<std::uint64_t> before = versions();
    EXPECT_EQ(versions(), before) << "reads alone change nothing";
    for (std::uint64_t v : before) EXPECT_NE(v, 0u);

    rig.arm.localPosition.x = 1;
    std::vector<std::uint64_t> after = versions();
    EXPECT_EQ(after[0], before[0]) << "the parent of a moved transform";
    EXPECT_NE(after[1], before[1]) << "the moved transform";
    EXPECT_NE(after[2], before[2]) << "its child";
    EXPECT_EQ(after[3], before[3]) << "an unrelated transform";

    before = after;
    rig.arm.localPosition.x = 1; // the same value again
    // Versions follow values, not writes: storing an equal value leaves all four alone.
    EXPECT_EQ(versions(), before);

    rig.hand.SetParent(&rig.shelf, false);
    after = versions();
    EXPECT_NE(after[2], before[2]) << "a new parent";
    EXPECT_EQ(after[1], before[1]) << "the old parent";
}

} // namespace
