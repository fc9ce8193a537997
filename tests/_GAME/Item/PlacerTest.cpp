/*
 * Drives a held item through the per-frame search for snap places and through the release at the
 * basket, then checks position, flags, events and lifetime. The first tests build small scenes,
 * fill RoadSnapPlaces by hand and pick the item; the last two load stored progress and use the
 * level's own basket and rubbish. In the release tests order matters: subscribe, announce the held
 * item, run a frame so the search sees its position, fire the end of the drag, and clear the
 * reference last. Tables hold the variants, and a fresh world per row keeps flags and
 * subscriptions from leaking into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "_GAME/Basket/BasketRef.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/ItemWorld.h"
#include "_GAME/Item/SnapRef.h"
#include "_GAME/Level/LevelRef.h"
#include "support/GameWorld.h"

using GAME::Item::ItemRef;
using GAME::Item::ItemType;
using GAME::Item::SnapRef;
using itemtest::ItemObject;
using itemtest::ItemWorld;

namespace {

// Four snap places far away; a test moves the ones it needs next to the item at the origin.
platform::Json Places() {
    platform::Json objects = {ItemObject("Item", glm::vec3(0.0f))};
    // The places start at x = 50, 60, 70 and 80, far beyond the reach of 1.5, so one that a test
    // leaves alone cannot draw the item. A table row can use at most these four; a fifth would
    // make the lookup by name throw.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Place " + std::to_string(i);
        objects.push_back({{"name", name},
                           {"position", {50.0f + 10.0f * static_cast<float>(i), 0.0f, 0.0f}},
                           {"components", {{{"type", "SnapRef"}, {"Transform", name}}}}});
    }
    return objects;
}

// Leaving out busy in a row means a free place.
struct Place {
    glm::vec3 position;
    bool busy = false;
};

// The flag is set before the search and checked after it, because the search must be able to clear
// it as well as set it. The row at exactly 1.5 starts with true and has to end with false, which
// an item that began with false could not show.
struct SearchCase {
    const char* name;
    std::vector<ItemType> kinds;
    std::vector<Place> places; // RoadSnapPlaces in this order
    int drawnTo;               // index into places, or -1: the item stays
    bool onPlaceBefore;
    bool onPlaceAfter;
};

// Distances are from the origin, where the item starts. Places at x = 1 and x = -1 are both 1
// away, so the two tie rows swap their order to show that the list decides, not the side. The busy
// row puts a taken place at 0.5 before a free one at 1.0, and index 1 must win.
const std::vector<SearchCase> kSearches = {
    {"the nearest free place", {ItemType::OnlySnaps}, {{{1.0f, 0, 0}}, {{0.5f, 0, 0}}}, 1, false, true},
    {"a busy place is skipped though nearest", {ItemType::OnlySnaps}, {{{0.5f, 0, 0}, true}, {{1.0f, 0, 0}}}, 1, false, true},
    {"a tie goes to the earlier place", {ItemType::OnlySnaps}, {{{1.0f, 0, 0}}, {{-1.0f, 0, 0}}}, 0, false, true},
    {"a tie goes to the earlier place, listed the other way", {ItemType::OnlySnaps}, {{{-1.0f, 0, 0}}, {{1.0f, 0, 0}}}, 0, false, true},
    {"exactly SnapDistance away is out of reach", {ItemType::OnlySnaps}, {{{1.5f, 0, 0}}}, -1, true, false},
    {"an item that may stand on ground is never drawn", {ItemType::Ground}, {{{0.5f, 0, 0}}}, -1, false, false},
    {"only busy places", {ItemType::OnlySnaps}, {{{0.5f, 0, 0}, true}}, -1, false, false},
    {"no places at all", {ItemType::OnlySnaps}, {}, -1, false, false},
};

TEST(Placer, SoftSnapDrawsTheItemOntoItsNearestFreePlace) {
    for (const SearchCase& c : kSearches) {
        SCOPED_TRACE(c.name);
        ItemWorld world(Places());
        auto& item = world.On<ItemRef>("Item");
        item.CanIteractionWithType.assign(c.kinds.begin(), c.kinds.end());
        item.ItemOnTheRightPlace = c.onPlaceBefore;
        // The places the row uses are moved, marked and listed together. The list order is the
        // row's order, which the tie rows depend on.
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            auto& place = world.On<SnapRef>("Place " + std::to_string(i));
            place.transform().SetPosition(c.places[i].position);
            place.IsBusy = c.places[i].busy;
            world.items().RoadSnapPlaces.push_back(platform::Ref<SnapRef>(&place));
        }

        world.Pick(item);
        // A full second lets the gradual pull finish, so the position can be compared within 0.01.
        world.Seconds(1.0f);

        const glm::vec3 expected = c.drawnTo < 0 ? glm::vec3(0.0f) : c.places[static_cast<std::size_t>(c.drawnTo)].position;
        EXPECT_LT(glm::distance(item.transform().position(), expected), 0.01f);
        EXPECT_EQ(item.ItemOnTheRightPlace, c.onPlaceAfter);
    }
}

// Carried out of the soft snap's reach, the item stays where the finger put it: the
// pulls of the frames before stop, in a drag and once it has been let go.
TEST(Placer, AnItemCarriedOutOfReachIsNoLongerPulledOntoThePlace) {
    // While held, the item is put back before each step, so a leftover pull shows within a single
    // step. Once let go it is not put back, so even a small pull adds up over the 20 steps.
    for (bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "let go" : "held");
        ItemWorld world(Places());
        auto& item = world.On<ItemRef>("Item");
        item.CanIteractionWithType = {ItemType::OnlySnaps};
        auto& place = world.On<SnapRef>("Place 0");
        place.transform().SetPosition({1.0f, 0.0f, 0.0f});
        world.items().RoadSnapPlaces = {platform::Ref<SnapRef>(&place)};

        world.Pick(item);
        world.Steps(3);
        // Without this check the test could pass on an item that had never been drawn at all.
        ASSERT_TRUE(item.ItemOnTheRightPlace);
        // From the place at x = 1 this is about 4.12 away (the root of 1 + 16), well outside the
        // 1.5 at which the soft snap lets go.
        const glm::vec3 away{0.0f, 0.0f, 4.0f};
        item.transform().SetPosition(away);
        world.Steps(1);
        EXPECT_FALSE(item.ItemOnTheRightPlace);
        if (letGo) world.Drop();
        for (int step = 0; step < 20; ++step) {
            if (!letGo) item.transform().SetPosition(away); // the finger holds it there
            world.Steps(1);
            EXPECT_LT(glm::distance(item.transform().position(), away), 0.01f) << "step " << step;
        }
    }
}

// Release at the end of a room drag, against a basket whose reach (3) is wider than
// the soft snap's (1.5): the basket's own distance decides.
platform::Json BasketLevel(bool withBasket) {
    platform::Json level = platform::Json::parse(R"({"name": "Level",
        "components": [{"type": "LevelRef", "Snaps": ["Level/Basket/Snap"]}],
        "children": [{"name": "Basket", "position": [10, 0, 0],
            "components": [{"type": "BasketRef", "Transform": "Level/Basket", "SnapeDistance": 3}],
            "children": [{"name": "Snap",
                "components": [{"type": "SnapRef", "Transform": "Level/Basket/Snap", "MoveToT": "Level/Basket/Snap/Inside"}],
                "children": [{"name": "Inside", "position": [0, -1, 0]}]}]}]})");
    // The basket object is in the scene either way; the row without a basket leaves out just the
    // level's link to it.
    if (withBasket) level["components"][0]["Basket"] = "Level/Basket";
    return {ItemObject("Item", glm::vec3(0.0f), "ItemTrash"), level};
}

// The last four conditions are switched separately, so each refusal row breaks one of them while
// its distance of 0.5 is well within reach.
struct ReleaseCase {
    const char* name;
    float distance; // from the item to the basket's place
    std::vector<ItemType> kinds;
    const char* tag;
    bool withBasket;
    bool liveLevel;
    bool listed; // the place is in RoadSnapPlaces
    bool taken;
};

// The first row's 2.0 lies between the two reaches, 1.5 and 3, so the soft snap does not move the
// item and the basket alone decides. At 3.0 the item is refused, so the limit itself is outside.
const std::vector<ReleaseCase> kReleases = {
    {"within the basket's reach, beyond the soft snap's", 2.0f, {ItemType::OnlySnaps}, "ItemTrash", true, true, true, true},
    {"exactly the basket's reach", 3.0f, {ItemType::OnlySnaps}, "ItemTrash", true, true, true, false},
    {"an item that may stand on ground", 0.5f, {ItemType::Ground}, "ItemTrash", true, true, true, false},
    {"furnishing, not rubbish", 0.5f, {ItemType::OnlySnaps}, "Item", true, true, true, false},
    {"a level without a basket", 0.5f, {ItemType::OnlySnaps}, "ItemTrash", false, true, true, false},
    {"no live level", 0.5f, {ItemType::OnlySnaps}, "ItemTrash", true, false, true, false},
    {"no snap place", 0.5f, {ItemType::OnlySnaps}, "ItemTrash", true, true, false, false},
};

TEST(Placer, BasketSnapTakesOnlySnapItemsWithinTheBasketsReach) {
    for (const ReleaseCase& c : kReleases) {
        SCOPED_TRACE(c.name);
        int ticks = 0; // outlive the world whose slots hold them
        std::vector<platform::Ref<ItemRef>> deleted;
        ItemWorld world(BasketLevel(c.withBasket));
        auto& item = world.On<ItemRef>("Item");
        auto& place = world.On<SnapRef>("Level/Basket/Snap");
        item.CanIteractionWithType.assign(c.kinds.begin(), c.kinds.end());
        item.gameObject().tag = c.tag;
        // This sets the world position and leaves the basket at x = 10. The reach is therefore
        // measured to the place: at distance 2 the item is taken though the basket object is 10
        // away.
        place.transform().SetPosition(glm::vec3(c.distance, 0.0f, 0.0f));
        if (c.listed) world.items().RoadSnapPlaces = {platform::Ref<SnapRef>(&place)};
        if (c.liveLevel) world.level().currentLevel = platform::Ref<GAME::Level::LevelRef>(&world.On<GAME::Level::LevelRef>("Level"));

        world.vibration().SingleVibrateEvent.Add(&ticks, [&ticks] { ++ticks; });
        world.basket().DeleteItemFromTrashArrEvent.Add(&deleted, [&deleted](platform::Ref<ItemRef> i) { deleted.push_back(i); });

        world.Pick(item);
        world.Steps(1); // the search has found the place
        world.drag().DragAndDropEndEvent.Invoke();

        EXPECT_EQ(ticks, 1); // every release
        EXPECT_EQ(deleted.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(item.CanBeMovement, !c.taken);
        // With distance 2 the place's local x is 2 - 10 = -8. The item has no parent, so it lands
        // at world x = -8, not at the place's world x of 2.
        if (c.taken) {
            // The place's local position, not its world one (it sits under the basket).
            EXPECT_EQ(item.transform().localPosition, place.Transform->localPosition);
            EXPECT_TRUE(item.ItemOnTheRightPlace);
        }
        // The reference turns false once the item is destroyed, so it can be tested after the
        // wait, when item itself may no longer be used.
        const platform::Ref<ItemRef> alive(&item);
        world.Drop();
        world.Seconds(1.0f);
        EXPECT_EQ(static_cast<bool>(alive), !c.taken);
    }
}

// The whole basket snap on the game's own content: rubbish released next to the
// basket of "Level 2" goes in, leaves the list, flies inside while shrinking, and is
// gone 0.4 s later.
const std::string kLevel2Current = testsupport::GameWorld::StoredProgress("Level 2");

// Declare it before the world: the subscription made on release captures its address, so it has to
// outlive the world's events.
struct Release {
    platform::Ref<ItemRef> trash;
    platform::Ref<SnapRef> place;
    std::vector<platform::Ref<ItemRef>> deleted;
};

// Takes "Trash 1" as the room drag would, puts it `offset` from the basket on the
// floor and lets it go.
void ReleaseNextToBasket(testsupport::GameWorld& world, glm::vec3 offset, Release& r) {
    // The level has to be up before currentLevel is followed below.
    world.Frames(3);
    auto& level = world.Feature<GAME::Level::LevelFeature>();
    auto& items = world.Feature<GAME::Item::ItemFeature>();
    auto& drag = world.Feature<GAME::DragAndDrop::DragAndDropFeature>();
    r.trash = level.currentLevel->transform().Find("Trash 1")->gameObject().GetComponent<ItemRef>();
    r.place = level.currentLevel->Snaps.at(0);
    world.Feature<GAME::Basket::BasketFeature>().DeleteItemFromTrashArrEvent.Add(
        &r, [&r](platform::Ref<ItemRef> i) { r.deleted.push_back(i); });

    r.trash->BoxCollider->isTrigger = true;
    items.reference = r.trash;
    items.ReferenceChangedEvent.Invoke();
    r.trash->transform().SetPosition(level.currentLevel->Basket->transform().position() + offset);
    // The search must run once with the item at its new position before the drag ends.
    world.Frames(1);
    // The item is still the held reference on return; the caller ends the hold with LetGo after
    // checking the immediate results.
    drag.DragAndDropEndEvent.Invoke();
}

// The reference is cleared last, so listeners to the event still find the item that is being let
// go.
void LetGo(testsupport::GameWorld& world, ItemRef& trash) {
    auto& items = world.Feature<GAME::Item::ItemFeature>();
    trash.BoxCollider->isTrigger = false;
    items.OutReferenceChangedEvent.Invoke();
    items.reference.Reset();
}

TEST(Placer, RubbishReleasedNextToTheBasketFliesInAndIsDestroyed) {
    Release r;
    testsupport::GameWorld world(testsupport::GameWorld::WithStored({{"LevelSaves", kLevel2Current}}));
    ReleaseNextToBasket(world, {1.0f, 0.0f, 0.0f}, r);
    ASSERT_TRUE(r.trash);
    ItemRef& trash = *r.trash;
    // Read before any further frame runs, so it is the size from which the shrinking starts.
    const glm::vec3 authoredScale = trash.transform().localScale;
    EXPECT_EQ(trash.transform().localPosition, r.place->Transform->localPosition);
    EXPECT_FALSE(trash.CanBeMovement);
    EXPECT_TRUE(trash.ItemOnTheRightPlace);
    ASSERT_EQ(r.deleted.size(), 1u);
    EXPECT_TRUE(r.deleted[0] == r.trash);
    LetGo(world, trash);

    const glm::vec3 inside = r.place->MoveToT->position();
    world.Seconds(0.05f);
    EXPECT_EQ(trash.transform().localScale, authoredScale); // still waiting

    // Starting at 1 makes the scale check below fail if no frame ever saw the item alive.
    float lastScale = 1.0f;
    float lastDistance = 0.0f;
    float gone = -1.0f;
    // The loop goes through r.trash, since the plain reference dangles after the destruction. The
    // last values kept are those of the final frame in which the item lived, and 60 frames bound
    // the wait if it never goes.
    for (int frame = 1; frame <= 60 && gone < 0.0f; ++frame) {
        world.Frames(1);
        if (!r.trash) {
            // The 0.05 s already waited is added, so the time counts from the release.
            gone = 0.05f + static_cast<float>(frame) * testsupport::GameWorld::kFrame;
            break;
        }
        lastScale = r.trash->transform().localScale.x;
        lastDistance = glm::distance(r.trash->transform().position(), inside);
    }
    EXPECT_NEAR(gone, 0.4f, 0.04f);
    // The absolute value also catches a scale that has gone far below zero.
    EXPECT_LT(std::abs(lastScale), 0.1f);
    EXPECT_LT(lastDistance, 0.1f);
}

TEST(Placer, RubbishReleasedOutOfTheBasketsReachOnlyTicks) {
    int ticks = 0;
    Release r;
    testsupport::GameWorld world(testsupport::GameWorld::WithStored({{"LevelSaves", kLevel2Current}}));
    world.Feature<GAME::Vibration::VibrationGameFeature>().SingleVibrateEvent.Add(&ticks, [&ticks] { ++ticks; });
    // The offset is about 3.61 long (the root of 9 + 4), against 1 in the test above.
    ReleaseNextToBasket(world, {3.0f, 0.0f, 2.0f}, r);
    ASSERT_TRUE(r.trash);
    const glm::vec3 authoredScale = r.trash->transform().localScale;
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(r.deleted.empty());
    EXPECT_TRUE(r.trash->CanBeMovement);
    EXPECT_FALSE(r.trash->ItemOnTheRightPlace);
    LetGo(world, *r.trash);
    // Longer than the 0.4 s a taken item lasts, so a delayed shrink or destruction would show up
    // here.
    world.Seconds(1.0f);
    ASSERT_TRUE(r.trash);
    EXPECT_EQ(r.trash->transform().localScale, authoredScale);
}

} // namespace
