#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_CORE/Sound/Code/SoundFeature.h"
#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_GAME/Basket/BasketRef.h"
#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/SnapRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/CheckUiItemLogic.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/ScrollBarUI/UIItemRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Layout.h"
#include "support/GameWorld.h"
#include "support/LensDepth.h"

using GAME::Item::ItemFeature;
using GAME::Item::ItemRef;
using GAME::Level::LevelFeature;
using GAME::ScrollBarUI::ScrollBarUIFeature;
using GAME::ScrollBarUI::UIItemRef;
using testsupport::GameWorld;

namespace {

// "Level 2" (no material stage) played up to its furnishing: the rubbish is in the
// basket, the basket has flown away and the bar is shown. Its entries are a lamp, an
// armchair and a plant, each with a place of its own. Counts what the bar's drags tell
// the rest of the game.
struct Furnishing {
    GameWorld world{GameWorld::WithStored({{"LevelSaves", GameWorld::StoredProgress("Level 2", true)}})};
    ScrollBarUIFeature& bar = world.Feature<ScrollBarUIFeature>();
    ItemFeature& items = world.Feature<ItemFeature>();
    LevelFeature& level = world.Feature<LevelFeature>();
    int installSounds = 0, pickUpSounds = 0, snapSounds = 0, winSounds = 0, countZero = 0, victories = 0, closeUps = 0;

    Furnishing() {
        world.Frames(3);
        const glm::vec3 basket = level.currentLevel->Basket->Transform->position();
        for (int n = 1; n <= 4; ++n) {
            world.Down(world.ScreenOf("Trash " + std::to_string(n)));
            world.Frames(1);
            world.Move(world.ScreenOf(basket));
            world.Frames(3);
            world.Up();
            world.Frames(1);
            world.Seconds(0.5f);
        }
        world.Seconds(2.5f); // the basket is on its way out

        auto& sound = world.Feature<CORE::Sound::SoundFeature>();
        sound.PlayInstallItemSoundEvent.Add(this, [this] { ++installSounds; });
        sound.PlayPickUpItemSoundEvent.Add(this, [this] { ++pickUpSounds; });
        sound.PlaySnapItemSoundEvent.Add(this, [this] { ++snapSounds; });
        sound.PlayLevelWinSoundEvent.Add(this, [this] { ++winSounds; });
        bar.UiItemsCountZero.Add(this, [this] { ++countZero; });
        world.Feature<GAME::Character::CharacterFeature>().SwithStateToVictoryEvent.Add(this, [this] { ++victories; });
        world.Feature<CORE::UserCamera::CameraFeature>().CameraZoomToCharacterEvent.Add(this, [this] { ++closeUps; });
        world.Frames(1);
    }

    UIItemRef& Entry(const std::string& item) {
        for (const auto& entry : bar.references)
            if (entry && entry->gameObject().name == item + " Entry") return *entry;
        throw std::runtime_error("no entry for " + item);
    }
    glm::vec2 EntryScreen(const std::string& item) { return *platform::WidgetScreenCenter(Entry(item).gameObject()); }
    glm::vec3 Place(const std::string& item) { return world.scene().Find(item + " Place")->transform().position(); }
    // Where the finger goes so that the item, shown beside it, lands on `world`.
    glm::vec2 FingerFor(glm::vec3 target) {
        const float o = bar.UiItemTouchPosOffset;
        return world.ScreenOf(target + glm::vec3(o, 0.0f, -o));
    }
    ItemRef* Dragged() { return items.reference.Get(); }

    // A finger on the entry: press, hold a few frames, then pull to `to` in `steps`
    // frames and hold there.
    void PullOut(const std::string& item, glm::vec2 to, int steps = 6) {
        const glm::vec2 from = EntryScreen(item);
        world.Down(from);
        world.Frames(3);
        for (int i = 1; i <= steps; ++i) {
            world.Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            world.Frames(1);
        }
        world.Frames(20); // the soft snap draws a snap-only item in over 0.3 s
    }
    void Release() {
        world.Up();
        world.Frames(1);
    }
};

TEST(ItemBar, EveryEntryDraggedOntoItsPlaceStaysAndTheLastOneWinsTheLevelInThatFrame) {
    Furnishing f;
    ASSERT_TRUE(f.bar.ScrollRectBar->gameObject().activeSelf()); // shown by the end of the clean-up
    ASSERT_EQ(f.level.LevelesLoadedData.LeaveGameProgess, 50);
    const std::vector<std::string> order{"Lamp", "Armchair", "Plant"};
    for (std::size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(order[k]);
        UIItemRef& entry = f.Entry(order[k]);
        f.PullOut(order[k], f.FingerFor(f.Place(order[k])));
        ItemRef* item = f.Dragged();
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(entry.ItemIcon->enabled()); // the entry waits, empty, in its place
        EXPECT_TRUE(item->ItemOnTheRightPlace);
        EXPECT_LT(glm::distance(item->transform().position(), f.Place(order[k])), 0.05f);

        f.Release();
        EXPECT_EQ(f.Dragged(), nullptr);
        // It lands springing up to the size it was made with.
        EXPECT_LT(item->transform().localScale.y, entry.ItemPrefab->transform().localScale.y);
        EXPECT_FALSE(entry.gameObject().activeSelf());
        EXPECT_EQ(f.bar.references.size(), order.size() - k - 1);
        ASSERT_EQ(f.items.AddedItemsOnScreen.size(), k + 1);
        EXPECT_EQ(f.items.AddedItemsOnScreen.back().Get(), item);
        EXPECT_FALSE(item->BoxCollider->isTrigger);
        EXPECT_FALSE(f.bar.IsDragging);
        EXPECT_EQ(f.installSounds, static_cast<int>(k + 1));
        EXPECT_EQ(f.pickUpSounds, static_cast<int>(k + 1));
        EXPECT_EQ(f.snapSounds, static_cast<int>(k + 1));

        const bool last = k + 1 == order.size();
        // Checked after every drag; only the last one ends the level.
        EXPECT_EQ(f.level.IsLevelDone, last);
        EXPECT_EQ(f.countZero, last ? 1 : 0);
        EXPECT_EQ(f.victories, last ? 1 : 0);
        EXPECT_EQ(f.closeUps, last ? 1 : 0);
        EXPECT_EQ(f.level.LevelesLoadedData.LeaveGameProgess, last ? 100 : 50);
        EXPECT_EQ(f.bar.ScrollRectBar->gameObject().activeSelf(), !last);
    }
    // The furniture stays where it was put; the win's jingle follows the last thunk.
    EXPECT_EQ(f.winSounds, 0);
    f.world.Seconds(1);
    EXPECT_EQ(f.winSounds, 1);
    for (const std::string& name : order) {
        const platform::Transform& placed = f.world.scene().Find(name)->transform();
        EXPECT_LT(glm::distance(placed.position(), f.Place(name)), 0.05f) << name;
        EXPECT_EQ(placed.localScale, glm::vec3(1.0f)) << name;
    }
}

TEST(ItemBar, AnItemLetGoWhereItCannotStayGoesBackToItsEntry) {
    struct Case {
        const char* name;
        bool inAir;
    };
    for (const Case c : {Case{"over the sky above the room", true}, Case{"on the bare floor, away from any place", false}}) {
        SCOPED_TRACE(c.name);
        Furnishing f;
        platform::LogCapture log;
        UIItemRef& entry = f.Entry("Lamp");
        // Straight up into the sky in one flick: on the way the lamp would pass places
        // that draw it in, and one that holds it would keep it.
        const glm::vec2 to = c.inAir ? glm::vec2(540, 1850) : f.FingerFor({0.2f, 0.0f, -0.6f});
        f.PullOut("Lamp", to, c.inAir ? 1 : 6);
        ItemRef* item = f.Dragged();
        ASSERT_NE(item, nullptr);
        const platform::Ref<ItemRef> alive(item);
        log.Clear();
        f.world.Frames(1);
        EXPECT_FALSE(f.items.ItemCanBePlaced);
        EXPECT_EQ(log.Count("Drag in Air"), c.inAir ? 1 : 0); // once a frame while it lasts
        EXPECT_EQ(f.bar.IsRayHitGround, !c.inAir);
        const platform::Camera& camera = *platform::Camera::Main(f.world.scene());
        EXPECT_GT(testsupport::NearestDepth(camera, *item), camera.nearClipPlane) << "the lens cuts none of it";

        f.Release();
        f.world.Frames(1); // the destroy is carried out at the end of the frame
        EXPECT_FALSE(alive);
        EXPECT_TRUE(f.items.AddedItemsOnScreen.empty());
        EXPECT_TRUE(entry.gameObject().activeSelf());
        EXPECT_TRUE(entry.ItemIcon->enabled());
        EXPECT_EQ(f.bar.references.size(), 3u);
        EXPECT_EQ(f.installSounds, 1);
        EXPECT_FALSE(f.level.IsLevelDone);
        EXPECT_EQ(f.countZero, 0);
        EXPECT_FALSE(f.bar.IsDragging);
        EXPECT_FALSE(f.bar.IsRayHitGround);
    }
}

// The indication also counts the ground flag of the room drag, which keeps what its
// last held frame found (the press on the entry is one, before the bar drag arms), so
// an item that may stand on the ground reads as placeable over the sky. Let go there,
// it still goes back to its entry.
TEST(ItemBar, AGroundItemLetGoOverTheSkyGoesBackThoughTheRoomDragsFlagIsOn) {
    Furnishing f;
    UIItemRef& entry = f.Entry("Lamp");
    f.PullOut("Lamp", glm::vec2(540, 1850), 1);
    ItemRef* item = f.Dragged();
    ASSERT_NE(item, nullptr);
    item->CanIteractionWithType = {GAME::Item::ItemType::Ground}; // as the first level's armchair
    f.world.Feature<GAME::DragAndDrop::DragAndDropFeature>().IsRayHitGround = true;
    const platform::Ref<ItemRef> alive(item);
    f.world.Frames(1);
    ASSERT_FALSE(f.bar.IsRayHitGround);

    f.Release();
    f.world.Frames(1);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(entry.ItemIcon->enabled());
    EXPECT_EQ(f.bar.references.size(), 3u);
}

TEST(ItemBar, AnItemDrawnOntoItsPlaceNoLongerFollowsTheFinger) {
    Furnishing f;
    const glm::vec3 place = f.Place("Plant");
    const glm::vec2 finger = f.FingerFor(place);
    f.PullOut("Plant", finger);
    ASSERT_NE(f.Dragged(), nullptr);
    ASSERT_TRUE(f.Dragged()->ItemOnTheRightPlace);
    f.world.Move(finger + glm::vec2(30, 20)); // still over the floor, a little aside
    f.world.Frames(5);
    EXPECT_LT(glm::distance(f.Dragged()->transform().position(), place), 0.05f);
}

// Pulled over the armchair's place on its way to the lamp's, the plant is drawn in
// there, but the finger going on takes it along and the far place draws it in.
TEST(ItemBar, APlaceOnTheWayDoesNotTrapTheItem) {
    Furnishing f;
    f.PullOut("Plant", f.FingerFor(f.Place("Armchair")));
    ASSERT_NE(f.Dragged(), nullptr);
    ASSERT_TRUE(f.Dragged()->ItemOnTheRightPlace);
    ASSERT_LT(glm::distance(f.Dragged()->transform().position(), f.Place("Armchair")), 0.05f);

    const glm::vec2 from = f.FingerFor(f.Place("Armchair")), to = f.FingerFor(f.Place("Lamp"));
    for (int i = 1; i <= 10; ++i) {
        f.world.Move(from + (to - from) * (static_cast<float>(i) / 10.0f));
        f.world.Frames(2);
    }
    f.world.Frames(20);
    EXPECT_TRUE(f.Dragged()->ItemOnTheRightPlace);
    EXPECT_LT(glm::distance(f.Dragged()->transform().position(), f.Place("Lamp")), 0.05f);
}

// Furnishing brought in from the bar can be moved again: carried by the finger to a
// free place it settles there and holds it, and its old place is free for the next.
TEST(ItemBar, APlacedItemCarriedToAFreePlaceHoldsItAndFreesItsOldOne) {
    Furnishing f;
    auto placeOf = [&f](const std::string& item) -> GAME::Item::SnapRef& {
        return *f.world.scene().Find(item + " Place")->GetComponent<GAME::Item::SnapRef>();
    };
    f.PullOut("Lamp", f.FingerFor(f.Place("Lamp")));
    f.Release();
    ASSERT_TRUE(placeOf("Lamp").IsBusy);
    ItemRef& lamp = *f.world.scene().Find("Lamp")->GetComponent<ItemRef>();
    const platform::Ref<ItemRef> alive(&lamp);

    // A room drag: press on the lamp, carry it over to the plant's place, let go.
    const glm::vec2 from = f.world.ScreenOf("Lamp");
    const glm::vec2 to = f.world.ScreenOf(f.Place("Plant") - glm::vec3(0.0f, 0.0f, 0.4f));
    f.world.Down(from);
    f.world.Frames(1);
    ASSERT_EQ(f.Dragged(), &lamp);
    for (int i = 1; i <= 10; ++i) {
        f.world.Move(from + (to - from) * (static_cast<float>(i) / 10.0f));
        f.world.Frames(2);
    }
    f.world.Frames(10);
    f.Release();
    f.world.Seconds(0.5f);
    ASSERT_TRUE(alive);
    EXPECT_LT(glm::distance(lamp.transform().position(), f.Place("Plant")), 0.05f);
    EXPECT_TRUE(lamp.CanBeMovement);
    EXPECT_TRUE(placeOf("Plant").IsBusy);
    EXPECT_FALSE(placeOf("Lamp").IsBusy);

    // The plant is not drawn onto its own place, now taken, and goes back...
    f.PullOut("Plant", f.FingerFor(f.Place("Plant")));
    ASSERT_NE(f.Dragged(), nullptr);
    EXPECT_FALSE(f.Dragged()->ItemOnTheRightPlace);
    f.Release();
    EXPECT_EQ(f.bar.references.size(), 2u);
    // ...but the lamp's old one takes it.
    f.PullOut("Plant", f.FingerFor(f.Place("Lamp")));
    EXPECT_LT(glm::distance(f.Dragged()->transform().position(), f.Place("Lamp")), 0.05f);
    f.Release();
    EXPECT_EQ(f.bar.references.size(), 1u);
}

TEST(ItemBar, TheHoldTimerArmsTheBarDragAFrameAfterThePressUnlessTheFingerGoes) {
    struct Case {
        const char* name;
        bool upInTheSameFrame;
        bool exitsBeforeTheTimer;
    };
    const Case cases[] = {
        {"held", false, false},
        {"tapped: down and up in one frame", true, false},
        {"left the entry before the timer fired", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Furnishing f;
        UIItemRef& entry = f.Entry("Lamp");
        const glm::vec2 at = f.EntryScreen("Lamp");
        f.world.Down(at);
        if (c.upInTheSameFrame) f.world.Up();
        f.world.Frames(1);
        if (c.exitsBeforeTheTimer) entry.OnPointerExitEvent.Invoke(platform::PointerEventData{.position = at});
        f.world.Frames(1);
        EXPECT_EQ(f.bar.IsDragging, c.name == std::string("held"));
        f.world.Frames(5);
        EXPECT_EQ(f.bar.IsDragging, c.name == std::string("held"));
    }
}

TEST(ItemBar, ATapOnAnEntryLeavesTheBarDragDisarmedOnceTheFingerLifts) {
    Furnishing f;
    f.world.Down(f.EntryScreen("Lamp"));
    f.world.Frames(4);
    ASSERT_TRUE(f.bar.IsDragging); // armed by the hold timer, but no item was made
    f.Release();
    EXPECT_FALSE(f.bar.IsDragging); // so zoom and room drags work again
    EXPECT_EQ(f.Dragged(), nullptr);
    EXPECT_EQ(f.installSounds, 0);  // no drag from the bar ended
    EXPECT_EQ(f.bar.references.size(), 3u);
}

TEST(ItemBar, FillingReplacesTheEntriesWithFreshOnesOfTheLevelWithDistinctIds) {
    Furnishing f;
    platform::Transform& content = *f.bar.SpawnUiItems;
    const auto ids = [&f] {
        std::vector<float> out;
        for (const auto& e : f.bar.references) out.push_back(e->Id);
        return out;
    };
    // One fill: the frame time plus 0, 1, 2.
    const std::vector<float> first = ids();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_FLOAT_EQ(first[1] - first[0], 1.0f);
    EXPECT_FLOAT_EQ(first[2] - first[0], 2.0f);

    // A restart fills twice in one frame: the bar still shows each entry once.
    f.level.RestartLevelEvent.Invoke();
    f.bar.InitializeScrollBarItems.Invoke();
    f.world.Frames(1);
    EXPECT_EQ(f.bar.references.size(), 3u);
    EXPECT_EQ(content.children().size(), 3u);
    EXPECT_FALSE(f.bar.ScrollRectBar->gameObject().activeSelf()); // hidden again until the stage comes
    for (const auto& e : f.bar.references) EXPECT_TRUE(e);

    // A level that lists no entries leaves the bar as it is, flags included.
    const std::vector<platform::Ref<UIItemRef>> kept = f.bar.references;
    f.world.Frames(1);
    ASSERT_TRUE(f.bar.data.UiDargAndDropInitialized);
    f.level.currentLevel->ScrollBarUiItems.clear();
    f.bar.InitializeScrollBarItems.Invoke();
    f.world.Frames(1);
    EXPECT_EQ(f.bar.references, kept);
    EXPECT_EQ(content.children().size(), 3u);
    EXPECT_TRUE(f.bar.data.UiDargAndDropInitialized);
    EXPECT_TRUE(f.bar.data.UiItemsInitialized);
}

TEST(ItemBar, SkippingTheStageWinsWithTheEntriesLeftAndNoProgress) {
    Furnishing f;
    const int progress = f.level.LevelesLoadedData.LeaveGameProgess;
    f.world.scene().FindObjectOfType<GAME::ScrollBarUI::CheckUiItemLogic>()->Skip3Stage();
    EXPECT_TRUE(f.level.IsLevelDone);
    EXPECT_EQ(f.level.LevelesLoadedData.LeaveGameProgess, progress);
    EXPECT_EQ(f.bar.references.size(), 3u);
    EXPECT_EQ(f.countZero, 1);
    EXPECT_EQ(f.victories, 1);
    EXPECT_EQ(f.closeUps, 1);
    EXPECT_FALSE(f.bar.ScrollRectBar->gameObject().activeSelf());
}

} // namespace
