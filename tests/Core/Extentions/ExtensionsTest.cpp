/*
 * Exercises small helpers for buttons, transforms, on and off switches, component lookup, random
 * list draws and bar ratios. Tests that need objects build a bare scene and call the helpers
 * directly without running a frame, so the effects they check have to be immediate. The list tests
 * pass in their own random generator, seeded where the drawn values are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Core/Extentions/BarHelper.h"
#include "Core/Extentions/Extensions.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using Core::Extentions::BarHelper;
using Core::Extentions::Extensions;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

} // namespace

TEST(Extensions, ActionLeavesOneListenerThatInvokesTheAction) {
    platform::Scene scene;
    auto& button = *scene.CreateGameObject("Button")->AddComponent<platform::Button>();
    std::vector<std::string> calls;
    // The two old listeners are registered under different first arguments, the vector and the
    // button itself, so the replacement has to drop both.
    button.onClick.Add(&calls, [&] { calls.push_back("old 1"); });
    button.onClick.Add(&button, [&] { calls.push_back("old 2"); });

    Extensions::Action(button, [&] { calls.push_back("new"); });
    button.onClick.Invoke();

    EXPECT_EQ(button.onClick.Count(), 1u);
    EXPECT_EQ(calls, std::vector<std::string>{"new"});
}

TEST(Extensions, OneAxisSettersKeepTheOtherTwo) {
    platform::Scene scene;
    auto& parent = scene.CreateGameObject("Parent")->transform();
    parent.localPosition = {1, 2, 3};
    parent.SetLocalEulerAngles({0, 90, 0});
    auto& t = scene.CreateGameObject("Child", &parent)->transform();
    t.localPosition = {1, 0, 0};
    t.SetEulerAngles({10, 20, 30});

    Extensions::SetYRotation(t, 90);
    ExpectNear(t.eulerAngles(), {10, 90, 30});
    // Under a parent turned 90 about y the child's local angles are now (10, 0, 30). Setting x to
    // 45 gives (45, 0, 30) locally, and the parent's turn adds 90 to y again in world angles.
    Extensions::SetXLocalRotation(t, 45);
    EXPECT_NEAR(t.localEulerAngles().x, 45, 1e-3f);
    ExpectNear(t.eulerAngles(), {45, 90, 30}); // the parent's turn is about y, so only x moved

    // World and local coordinates differ under a moved, turned parent.
    Extensions::SetZPosition(t, 7);
    EXPECT_NEAR(t.position().z, 7, 1e-4f);
    // World height is the parent's 2 plus the local 0, and a turn about y leaves heights alone.
    EXPECT_NEAR(t.position().y, 2, 1e-4f);
    // Read after the world setter, because moving the child along world z changes its local
    // coordinates under the turned parent.
    const glm::vec3 local = t.localPosition;
    Extensions::SetXLocalPosition(t, 4);
    ExpectNear(t.localPosition, {4, local.y, local.z});
}

TEST(Extensions, OnAndOffSwitchComponentsAndObjects) {
    platform::Scene scene;
    auto& object = *scene.CreateGameObject("Widget");
    auto& image = *object.AddComponent<platform::Image>();
    auto& button = *object.AddComponent<platform::Button>();

    Extensions::Off(image);
    Extensions::Deactivate(button);
    Extensions::Off(object);
    EXPECT_FALSE(image.enabled());
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(object.activeSelf());

    Extensions::On(image);
    Extensions::Activate(button);
    Extensions::On(object);
    EXPECT_TRUE(image.enabled());
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(object.activeSelf());
}

TEST(Extensions, GetOrAddComponentAddsOnlyWhenMissing) {
    platform::Scene scene;
    auto& object = *scene.CreateGameObject("Widget");
    platform::Image& added = Extensions::GetOrAddComponent<platform::Image>(object);
    // Comparing addresses shows that the second call returned the same component and not an equal
    // new one.
    EXPECT_EQ(&Extensions::GetOrAddComponent<platform::Image>(object), &added);
    EXPECT_EQ(object.GetComponentsInChildren<platform::Image>().size(), 1u);
}

TEST(Extensions, GetRandomAndDeleteRemovesTheDrawnElement) {
    platform::Random random(7);
    std::vector<std::string> one{"only"};
    // With one element the draw is certain whatever the seed.
    EXPECT_EQ(Extensions::GetRandomAndDelete(one, random), "only");
    EXPECT_TRUE(one.empty());

    // Duplicates: the first equal element goes, so the count of that value drops by one.
    std::vector<int> list{4, 5, 4, 6};
    std::vector<int> drawn;
    while (!list.empty()) {
        const std::size_t before = list.size();
        drawn.push_back(Extensions::GetRandomAndDelete(list, random));
        EXPECT_EQ(list.size(), before - 1);
    }
    // The draw order depends on the seed, so the values are sorted first. A match shows that the
    // value returned was also the one removed, with both fours accounted for.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{4, 4, 5, 6}));
}

TEST(Extensions, GetRandomAndDeleteOnAnEmptyListLogsAndReturnsADefault) {
    platform::LogCapture log;
    platform::Random random;
    std::vector<std::string> empty;
    EXPECT_EQ(Extensions::GetRandomAndDelete(empty, random), "");
    // An assertion that stops the test, since the next line takes the last log entry and needs at
    // least one to exist.
    ASSERT_EQ(log.Count("List is emphty"), 1);
    EXPECT_EQ(log.Lines().back().level, platform::LogLevel::Error);
}

TEST(Extensions, GetRandomReachesEveryIndexAndGetLastTheEnd) {
    platform::Random random(3);
    std::vector<int> list{0, 1, 2};
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i) ++seen[Extensions::GetRandom(list, random)];
    // 300 draws over three indices average 100 each, so 60 leaves wide room for chance while still
    // catching an index that is rarely reached.
    for (int count : seen) EXPECT_GT(count, 60);
    EXPECT_EQ(Extensions::GetLast(list), 2);
}

TEST(BarHelper, FillRatio) {
    EXPECT_FLOAT_EQ(BarHelper::GetValue(25, 100), 0.25f);
    EXPECT_FLOAT_EQ(BarHelper::GetValue(3, 3), 1.0f);
    // The ratio behaves as a plain floating-point division: 5 over 0 gives infinity and 0 over 0
    // gives NaN, and both reach the caller.
    EXPECT_TRUE(std::isinf(BarHelper::GetValue(5, 0)));
    EXPECT_TRUE(std::isnan(BarHelper::GetValue(0, 0)));
}
