#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Basket/BasketRef.h"
#include "_GAME/Guide/GuideFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/Level/LevelRef.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "support/GameWorld.h"

using GAME::Guide::GuideFeature;
using GAME::Level::LevelFeature;
using testsupport::GameWorld;

namespace {

std::vector<platform::GameObject*> Live(GameWorld& world, const std::string& name) {
    std::vector<platform::GameObject*> found;
    for (platform::GameObject* o : world.scene().Objects())
        if (o->name == name && !o->IsDestroyRequested() && o->activeInHierarchy()) found.push_back(o);
    return found;
}

const platform::LineRenderer* Arrow(GameWorld& world) {
    const auto lines = Live(world, "Guide Arrow Line");
    EXPECT_LE(lines.size(), 1u);
    return lines.empty() ? nullptr : lines.front()->GetComponent<platform::LineRenderer>();
}

glm::vec3 PositionOf(GameWorld& world, const std::string& name) { return world.scene().Find(name)->transform().position(); }

std::vector<std::string> Movable(GameWorld& world) {
    std::vector<std::string> names;
    for (const auto& item : world.Feature<GAME::Basket::BasketFeature>().TrashItemsOnSceen)
        if (item && item->CanBeMovement) names.push_back(item->gameObject().name);
    return names;
}

// Press on the rubbish, carry it to the basket (`halfway` runs on the way), let go.
void DragToBasket(GameWorld& world, const std::string& trash, const std::function<void()>& halfway = [] {}) {
    const glm::vec2 from = world.ScreenOf(trash);
    const glm::vec2 to = world.ScreenOf(world.Feature<LevelFeature>().currentLevel->Basket->Transform->position());
    world.Down(from);
    world.Frames(3);
    for (int i = 1; i <= 6; ++i) {
        world.Move(from + (to - from) * (static_cast<float>(i) / 6.0f));
        world.Frames(1);
        if (i == 3) halfway();
    }
    world.Frames(10);
    world.Up();
    world.Seconds(1.5f); // flies into the basket and is gone
}

void ExpectArrowFrom(GameWorld& world, const std::string& trash) {
    const platform::LineRenderer* line = Arrow(world);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positions.size(), 5u);
    const glm::vec3 a = PositionOf(world, trash) + glm::vec3(0, 1, 0);
    const glm::vec3 b = PositionOf(world, "BasketSnap");
    EXPECT_LT(glm::distance(line->positions[4], a), 0.1f) << trash; // a carried piece is one frame ahead
    EXPECT_LT(glm::distance(line->positions[0], b), 1e-3f);
    const glm::vec3 from = line->positions[4];
    const float d = glm::distance(from, b);
    EXPECT_NEAR(line->positions[2].y, (from.y + b.y) / 2 + d * 0.15f, 1e-3f); // the top of the arc
    EXPECT_GT(line->positions[2].y, line->positions[1].y);
    EXPECT_GT(line->positions[2].y, line->positions[3].y);
}

// The first run of "Level 1": the arrow points at the third piece of rubbish (the only
// one that moves), then the first, then the last; the hand slides until the first pick-up.
TEST(Guide, TheArrowLeadsThroughTheRubbishThirdFirstLast) {
    GameWorld world;
    world.Frames(3);
    ExpectArrowFrom(world, "Trash 3");
    EXPECT_EQ(Movable(world), std::vector<std::string>{"Trash 3"});
    ASSERT_EQ(Live(world, "Guide Hand").size(), 1u);
    EXPECT_EQ(Live(world, "Guide Drag Trail").size(), 1u);
    platform::Transform& hand = Live(world, "Guide Hand").front()->transform();
    EXPECT_EQ(hand.parent(), &world.scene().Find("UI Canvas")->transform());
    const glm::vec3 handStart = hand.position();
    world.Seconds(0.5f);
    EXPECT_GT(glm::distance(hand.position(), handStart), 10.0f); // sliding towards the basket
    const float before = world.Feature<GuideFeature>().ArrowGuideLineSpeed; // the arrows scroll with time
    EXPECT_NEAR(Arrow(world)->material.mainTextureOffset.x, static_cast<float>(world.scene().time.time) * before, 0.05f);

    const glm::vec3 locked = PositionOf(world, "Trash 1");
    world.Down(world.ScreenOf("Trash 1"));
    world.Frames(3);
    world.Frames(3);
    EXPECT_EQ(PositionOf(world, "Trash 1"), locked); // locked: not picked up
    EXPECT_EQ(Live(world, "Guide Hand").size(), 1u);
    world.Up();
    world.Seconds(1.0f); // no double tap with the next press

    DragToBasket(world, "Trash 3", [&] {
        EXPECT_TRUE(Live(world, "Guide Hand").empty()); // gone at the pick-up
        ExpectArrowFrom(world, "Trash 3");              // the arrow stays until the piece has landed
    });
    ExpectArrowFrom(world, "Trash 1");
    EXPECT_EQ(Movable(world), (std::vector<std::string>{"Trash 1"}));
    EXPECT_TRUE(Live(world, "Guide Drag Trail").empty());

    DragToBasket(world, "Trash 1");
    ExpectArrowFrom(world, "Trash 2");
    DragToBasket(world, "Trash 2");
    EXPECT_EQ(Arrow(world), nullptr);
    EXPECT_TRUE(world.Feature<LevelFeature>().LevelesLoadedData.Level1Guid); // the tutorial goes on in the bar
}

TEST(Guide, NoGuideInOtherLevelsOrOnceTheTutorialIsDone) {
    for (const auto& stored : {GameWorld::StoredProgress("Level 2"), GameWorld::StoredProgress("Level 1", true)}) {
        SCOPED_TRACE(stored);
        GameWorld world(GameWorld::WithStored({{"LevelSaves", stored}}));
        world.Frames(3);
        EXPECT_EQ(Arrow(world), nullptr);
        EXPECT_TRUE(Live(world, "Guide Hand").empty());
        EXPECT_EQ(Movable(world).size(), world.Feature<GAME::Basket::BasketFeature>().TrashItemsOnSceen.size());
        world.Feature<GuideFeature>().GuidScrollBarStartEvent.Invoke(&world.scene().Find("UI Canvas")->transform());
        EXPECT_TRUE(Live(world, "Guide Hand").empty());
    }
}

// A restart while the arrow guide runs begins a clean pass: one line, one hand, the
// first step again with its locks.
TEST(Guide, ARestartDuringTheArrowGuideStartsEachPassClean) {
    GameWorld world;
    world.Frames(3);
    DragToBasket(world, "Trash 3");
    ExpectArrowFrom(world, "Trash 1");
    world.Feature<LevelFeature>().RestartLevelEvent.Invoke();
    world.Frames(3);
    ExpectArrowFrom(world, "Trash 3");
    EXPECT_EQ(Movable(world), std::vector<std::string>{"Trash 3"});
    EXPECT_EQ(Live(world, "Guide Hand").size(), 1u);
    EXPECT_EQ(Live(world, "Guide Drag Trail").size(), 1u);
    DragToBasket(world, "Trash 3");
    ExpectArrowFrom(world, "Trash 1"); // the steps count from the new pass
}

// The material stage's still hand and the bar's swiping hand; the first drag from the
// bar ends the tutorial for good and the record keeps that.
TEST(Guide, TheBarHandEndsTheTutorialAtTheFirstDrag) {
    GameWorld world;
    world.Frames(3);
    auto& guide = world.Feature<GuideFeature>();
    platform::Transform& widget = world.scene().Find("Settings Button")->transform();
    guide.GuidState1HandMovementDestroyEvent.Invoke(); // the clean-up stage's hand is gone by then
    world.Frames(1);

    guide.GuidPaintAction.Invoke(&widget);
    ASSERT_EQ(Live(world, "Guide Hand").size(), 1u);
    platform::Transform* still = &Live(world, "Guide Hand").front()->transform();
    EXPECT_EQ(still->parent(), &widget);
    EXPECT_EQ(still->localPosition, glm::vec3(56, -82, 0));
    EXPECT_FLOAT_EQ(still->localScale.x, 1.5f);
    guide.GuidDestroyHandOnPaintEvent.Invoke();
    world.Frames(1);
    EXPECT_TRUE(Live(world, "Guide Hand").empty());

    guide.GuidScrollBarStartEvent.Invoke(&widget);
    ASSERT_EQ(Live(world, "Guide Hand").size(), 1u);
    // On the widget's canvas (the bar's viewport would clip it), from the widget's point.
    platform::Transform& swiping = Live(world, "Guide Hand").front()->transform();
    EXPECT_EQ(swiping.parent(), &world.scene().Find("UI Canvas")->transform());
    const glm::vec3 start = swiping.localPosition;
    const glm::vec3 origin = start - glm::vec3(56, -82, 0);
    EXPECT_LT(glm::distance(glm::vec2(origin), *platform::WidgetScreenCenter(widget.gameObject()) -
                                                    glm::vec2(540, 960)), 1.0f); // canvas units = pixels here
    world.Seconds(0.2f);
    EXPECT_EQ(swiping.localPosition, start); // the pause
    world.Seconds(1.15f);
    EXPECT_LT(glm::distance(swiping.localPosition, origin + glm::vec3(302, 476, 0)), 5.0f); // up into the room
    world.Seconds(1.0f);
    EXPECT_LT(glm::distance(swiping.localPosition, start), 5.0f); // and back

    guide.GuidScrollBarEndEvent.Invoke();
    world.Frames(1);
    EXPECT_TRUE(Live(world, "Guide Hand").empty());
    EXPECT_FALSE(world.Feature<LevelFeature>().LevelesLoadedData.Level1Guid);
    guide.GuidScrollBarStartEvent.Invoke(&widget); // the bar shown again: no new hand
    EXPECT_TRUE(Live(world, "Guide Hand").empty());
}

} // namespace
