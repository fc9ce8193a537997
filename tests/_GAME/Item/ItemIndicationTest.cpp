#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/ItemWorld.h"
#include "platform/render/Outline.h"

using GAME::Item::ItemRef;
using GAME::Item::ItemType;
using itemtest::BoxObject;
using itemtest::ItemObject;
using itemtest::ItemWorld;

namespace {

constexpr glm::vec3 kAway{20.0f, 0.0f, 0.0f};
constexpr glm::vec3 kOverlapping{0.2f, 0.0f, 0.0f}; // the dragged item stands at the origin

// Dragged item at the origin; two other items and a wall out of reach until a test moves them.
platform::Json Room() {
    return {ItemObject("Dragged", glm::vec3(0.0f)), ItemObject("Other", kAway), ItemObject("Second", kAway + kAway),
            BoxObject("Wall", -kAway)};
}

struct Shown {
    glm::vec4 line;
    glm::vec4 fill;
};

Shown Read(const platform::Outline& outline) {
    return {outline.front.lineColor, outline.front.fillPass.GetColor("_PublicColor")};
}

// What the player sees and what the drags read at release: the outline is on in both
// answers, green for yes and red for no, the same on its back and front.
void ExpectIndication(ItemWorld& world, ItemRef& item, bool placeable) {
    const platform::Outline& outline = *item.OutlineShader;
    EXPECT_EQ(world.items().ItemCanBePlaced, placeable);
    EXPECT_EQ(item.CanPlace, placeable);
    EXPECT_TRUE(outline.enabled());
    EXPECT_EQ(outline.back.lineColor, outline.front.lineColor);
    EXPECT_EQ(outline.back.fillPass.GetColor("_PublicColor"), outline.front.fillPass.GetColor("_PublicColor"));
    const Shown shown = Read(outline);
    EXPECT_EQ(shown.line.g > shown.line.r, placeable);
    EXPECT_GT(shown.line.a, 0.0f);
    EXPECT_GT(shown.fill.a, 0.0f);
}

// Relative luminance of an sRGB colour (channels clamped as drawn).
float Luminance(glm::vec4 c) {
    auto linear = [](float v) {
        v = glm::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(glm::vec4 a, glm::vec4 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct RuleCase {
    const char* name;
    ItemType type;
    std::vector<ItemType> kinds;         // CanIteractionWithType
    bool roomGround;                     // DragAndDropFeature.IsRayHitGround
    bool barGround;                      // ScrollBarUIFeature.IsRayHitGround
    bool onPlace;                        // ItemOnTheRightPlace
    std::optional<ItemType> overlapping; // kind of an item overlapping the dragged one
    bool placeable;
};

const std::vector<RuleCase> kRules = {
    // An overlap with another item decides, whatever lies under the item.
    {"overlap with a listed kind, no surface", ItemType::SimpleItem, {ItemType::Ground, ItemType::Road}, false, false, false, ItemType::Road, true},
    {"overlap with an unlisted kind over a surface", ItemType::SimpleItem, {ItemType::Ground}, true, false, false, ItemType::Water, false},
    {"InAir overlapping any kind", ItemType::InAir, {}, false, false, false, ItemType::Bath, true},
    // Snap-only items never sink into one another, not even on a place.
    {"OnlySnaps on a place overlapping a snap-only item", ItemType::OnlySnaps, {ItemType::OnlySnaps}, false, false, true, ItemType::OnlySnaps, false},
    // Then what lies under it, in rule order.
    {"Ground over a surface of the room drag", ItemType::SimpleItem, {ItemType::Ground}, true, false, false, {}, true},
    {"Ground over a surface of the bar drag", ItemType::SimpleItem, {ItemType::Ground}, false, true, false, {}, true},
    {"Ground over nothing", ItemType::SimpleItem, {ItemType::Ground}, false, false, false, {}, false},
    {"OnlySnaps on a place", ItemType::SimpleItem, {ItemType::OnlySnaps}, false, false, true, {}, true},
    {"OnlySnaps off a place, over a surface", ItemType::SimpleItem, {ItemType::OnlySnaps}, true, true, false, {}, false},
    {"InAir over a surface", ItemType::InAir, {}, false, true, false, {}, true},
    {"InAir over nothing", ItemType::InAir, {}, false, false, false, {}, false},
    {"neither kind listed, on a place over a surface", ItemType::SimpleItem, {ItemType::SimpleItem}, true, true, true, {}, false},
};

TEST(ItemIndication, RulesDecideInOrder) {
    for (const RuleCase& c : kRules) {
        SCOPED_TRACE(c.name);
        ItemWorld world(Room());
        auto& item = world.On<ItemRef>("Dragged");
        item.Type = c.type;
        item.CanIteractionWithType.assign(c.kinds.begin(), c.kinds.end());
        item.ItemOnTheRightPlace = c.onPlace;
        item.CanPlace = !c.placeable; // start from the other answer
        world.items().ItemCanBePlaced = !c.placeable;
        world.drag().IsRayHitGround = c.roomGround;
        world.bar().IsRayHitGround = c.barGround;
        if (c.overlapping) {
            world.On<ItemRef>("Other").Type = *c.overlapping;
            world.Object("Other").transform().SetPosition(kOverlapping);
        }

        world.Pick(item);
        world.Steps(3); // enter, then stays

        EXPECT_EQ(world.items().IsItemCollision, c.overlapping.has_value());
        ExpectIndication(world, item, c.placeable);
    }
}

TEST(ItemIndication, OverlapWithoutAnItemKeepsTheLastIndication) {
    for (bool placeableBefore : {false, true}) {
        SCOPED_TRACE(placeableBefore);
        ItemWorld world(Room());
        auto& item = world.On<ItemRef>("Dragged");
        item.Type = ItemType::SimpleItem;
        item.CanIteractionWithType = {ItemType::Ground};
        world.drag().IsRayHitGround = placeableBefore;
        world.Pick(item);
        world.Steps(2);
        ExpectIndication(world, item, placeableBefore);

        // Only stays are heard: the overlap counts from the step after it began.
        world.Object("Wall").transform().SetPosition(kOverlapping);
        world.Steps(2);
        // Now the ground would give the other answer; the overlap holds the old one.
        world.drag().IsRayHitGround = !placeableBefore;
        world.Steps(3);

        EXPECT_TRUE(world.items().IsItemCollision);
        ExpectIndication(world, item, placeableBefore);
    }
}

TEST(ItemIndication, EndOfOneOfTwoOverlapsFreesTheItemUntilTheOtherStays) {
    ItemWorld world(Room());
    auto& item = world.On<ItemRef>("Dragged");
    item.Type = ItemType::SimpleItem;
    item.CanIteractionWithType = {ItemType::Ground};
    world.drag().IsRayHitGround = true; // on its own, the ground would make it placeable
    world.On<ItemRef>("Other").Type = ItemType::Water;
    world.On<ItemRef>("Second").Type = ItemType::Water;
    world.Object("Other").transform().SetPosition(kOverlapping);
    world.Object("Second").transform().SetPosition(-kOverlapping);
    world.Pick(item);
    world.Steps(3);
    ASSERT_TRUE(world.items().IsItemCollision);
    ExpectIndication(world, item, false);

    world.Object("Other").transform().SetPosition(kAway);
    world.Steps(1); // Second stays, then Other exits
    EXPECT_FALSE(world.items().IsItemCollision);
    ExpectIndication(world, item, true);

    world.Steps(1); // Second's next stay
    EXPECT_TRUE(world.items().IsItemCollision);
    ExpectIndication(world, item, false);
}

// The two answers must tell apart without colour vision: their lines and fills differ
// clearly in brightness, and the "yes" is the bright one.
TEST(ItemIndication, TheTwoAnswersDifferInBrightnessAndGoOffAtRelease) {
    ItemWorld world(Room());
    auto& item = world.On<ItemRef>("Dragged");
    item.Type = ItemType::SimpleItem;
    item.CanIteractionWithType = {ItemType::Ground};
    world.Pick(item);
    world.drag().IsRayHitGround = true;
    world.Steps(1);
    const Shown yes = Read(*item.OutlineShader);
    world.drag().IsRayHitGround = false;
    world.Steps(1);
    const Shown no = Read(*item.OutlineShader);

    EXPECT_GT(Luminance(yes.line), Luminance(no.line));
    EXPECT_GE(Contrast(yes.line, no.line), 4.5f);
    EXPECT_GT(Luminance(yes.fill), Luminance(no.fill));
    EXPECT_GE(Contrast(yes.fill, no.fill), 4.5f);

    world.Drop();
    EXPECT_FALSE(item.OutlineShader->enabled());
}

} // namespace
