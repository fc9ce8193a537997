#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_CORE/Sound/Code/SoundFeature.h"
#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "support/GameWorld.h"
#include "support/LensDepth.h"

using GAME::DragAndDrop::DragAndDropFeature;
using GAME::Item::ItemFeature;
using GAME::Item::ItemRef;
using testsupport::GameWorld;

namespace {

constexpr float kNear = 0.02f; // world units

// The first level's guide is done, so no rubbish is pinned for it.
const std::string kGuideDone = GameWorld::StoredProgress("Level 1", true);

// "Level 1" live, nothing under the finger yet. Presses are kept apart by more than
// the camera's double-tap window, and rubbish is kept out of its edge-scroll margins,
// so the view stands still.
struct Room {
    GameWorld world;
    DragAndDropFeature& drag = world.Feature<DragAndDropFeature>();
    ItemFeature& items = world.Feature<ItemFeature>();

    explicit Room(std::optional<std::uint64_t> shuffleSeed = {}) : world(SetupFor(shuffleSeed)) { world.Frames(3); }

    static GameWorld::Setup SetupFor(std::optional<std::uint64_t> shuffleSeed) {
        GameWorld::Setup setup = GameWorld::WithStored({{"LevelSaves", kGuideDone}});
        setup.shuffleSeed = shuffleSeed;
        return setup;
    }

    ItemRef& Item(const std::string& name) {
        platform::GameObject* object = world.scene().Find(name);
        if (!object || !object->GetComponent<ItemRef>()) throw std::runtime_error("no item " + name);
        return *object->GetComponent<ItemRef>();
    }
    platform::Camera& Camera() { return *world.Feature<CORE::UserCamera::CameraFeature>().CameraMain; }
    bool Under(const ItemRef& item) const { return items.reference.Get() == &item; }

    // Where the finger at `screen` meets the room now: a cast of our own through the platform.
    glm::vec3 SurfaceAt(glm::vec2 screen) {
        const platform::Ray ray = Camera().ScreenPointToRay(screen);
        platform::RaycastHit hit;
        if (!platform::Physics::Raycast(world.scene(), ray.origin, ray.direction, 1000.0f, items.RayItemHitLayer, hit))
            throw std::runtime_error("the finger is off the room");
        return hit.point;
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
    EXPECT_NEAR(actual.z, expected.z, kNear) << what;
}

TEST(RoomDrag, PressOnRubbishPicksItUpAndCarriesItToTheAimedPointInThatFrame) {
    // Whatever order the logics are visited in: touch input has recorded the press
    // before the drag reads it.
    for (std::optional<std::uint64_t> seed : {std::optional<std::uint64_t>{}, std::optional<std::uint64_t>{5},
                                              std::optional<std::uint64_t>{23}}) {
        SCOPED_TRACE(seed ? std::to_string(*seed) : "creation order");
        Room room(seed);
        ItemRef& trash = room.Item("Trash 1");
        const glm::vec3 start = trash.transform().position();
        int referenceChanged = 0, pickUpSounds = 0;
        room.items.ReferenceChangedEvent.Add(&room, [&] { referenceChanged += room.Under(trash) ? 1 : 100; });
        room.world.Feature<CORE::Sound::SoundFeature>().PlayPickUpItemSoundEvent.Add(&room, [&] { ++pickUpSounds; });

        const glm::vec2 press = room.world.ScreenOf("Trash 1");
        const glm::vec3 touched = room.SurfaceAt(press); // the item's own top, before it moves
        room.world.Down(press);
        room.world.Frames(1);

        EXPECT_TRUE(room.drag.IsDragging);
        EXPECT_TRUE(room.Under(trash));
        EXPECT_EQ(room.items.draggingitem.Get(), &trash);
        EXPECT_EQ(referenceChanged, 1); // once, after reference was set
        EXPECT_EQ(pickUpSounds, 1);
        EXPECT_TRUE(trash.BoxCollider->isTrigger);
        ExpectNear(trash.StartPos, start, "start position");
        EXPECT_TRUE(room.drag.IsRayHitGround);

        // The aimed point: from the camera towards the surface under the finger raised by
        // DragTouchOffset, on to the floor (y = 0) behind it.
        const glm::vec3 c = room.Camera().transform().position();
        const glm::vec3 raised = touched + glm::vec3(0.0f, room.drag.DragTouchOffset, 0.0f);
        const glm::vec3 aimed = c + (raised - c) * (c.y / (c.y - raised.y));
        ExpectNear(trash.transform().position(), aimed, "carried in the frame of the press");
        EXPECT_GT(glm::distance(aimed, start), 0.2f);
    }
}

TEST(RoomDrag, PressOnAPinnedItemDoesNothingButSlidingOntoAMovableOneStartsADrag) {
    Room room;
    ItemRef& pinned = room.Item("Trash 1");
    ItemRef& loose = room.Item("Trash 2");
    pinned.CanBeMovement = false;
    const glm::vec3 pinnedAt = pinned.transform().position();

    room.world.Down(room.world.ScreenOf("Trash 1"));
    room.world.Frames(1);
    EXPECT_FALSE(room.drag.IsDragging);
    EXPECT_FALSE(room.items.reference);
    EXPECT_FALSE(pinned.BoxCollider->isTrigger);
    ExpectNear(pinned.transform().position(), pinnedAt, "not aimed");

    room.world.Move(room.world.ScreenOf("Trash 2"));
    room.world.Frames(1);
    EXPECT_TRUE(room.Under(loose));
    EXPECT_TRUE(room.drag.IsDragging);
    ExpectNear(pinned.transform().position(), pinnedAt, "left alone");
}

TEST(RoomDrag, AimingTellsWhetherTheRaysFoundTheRoom) {
    struct Case {
        const char* what;
        glm::vec3 aimAt;   // world point under the finger, if it is on the room
        bool ray1Hits;
        bool ray2Hits;
    };
    const Case cases[] = {
        {"floor", {-0.5f, 0.0f, -1.5f}, true, true},
        // High on the back wall: the raised aim passes over the wall's top into nothing.
        {"top of the back wall", {0.0f, 2.7f, 3.0f}, true, false},
        {"off the room (bottom-left corner of the screen)", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room room;
        // Not rubbish, so the camera does not scroll at the screen's edges. The level's
        // furniture stays put; this one is let go so that it can be held and aimed.
        ItemRef& bed = room.Item("Bed");
        bed.CanBeMovement = true;
        room.world.Down(room.world.ScreenOf("Bed"));
        room.world.Frames(2);
        ASSERT_TRUE(room.Under(bed));
        room.items.ItemCanBePlaced = true;

        const glm::vec2 finger = c.ray1Hits ? room.world.ScreenOf(c.aimAt) : glm::vec2(40.0f, 40.0f);
        room.world.Move(finger);
        room.world.Frames(1);
        EXPECT_EQ(room.drag.IsRayHitGround, c.ray1Hits && c.ray2Hits);
        const glm::vec3 raise{0.0f, room.drag.DragTouchOffset, 0.0f};
        const glm::vec3 at = bed.transform().position();
        if (!c.ray1Hits) {
            EXPECT_FALSE(room.items.ItemCanBePlaced);
            // Under the finger as if on the camera's plane, but moved along the view so
            // that the lens cuts none of it.
            const glm::vec3 onPlane = room.Camera().ScreenToWorldPoint({finger.x, finger.y, 0.0f}) + raise;
            const glm::vec2 seen = room.world.ScreenOf(at), aimed = room.world.ScreenOf(onPlane);
            EXPECT_NEAR(seen.x, aimed.x, 0.5f);
            EXPECT_NEAR(seen.y, aimed.y, 0.5f);
            EXPECT_GT(testsupport::NearestDepth(room.Camera(), bed), room.Camera().nearClipPlane);
        } else if (!c.ray2Hits) {
            ExpectNear(at, c.aimAt + raise, "the raised aim");
        } else {
            EXPECT_NEAR(at.y, 0.0f, kNear) << "on the floor";
            EXPECT_GT(at.z, c.aimAt.z) << "beyond the finger, seen from the camera";
        }
    }
}

TEST(RoomDrag, ReleaseSendsTheItemBackInThreeTenthsOfASecondUnlessItMayStay) {
    for (bool mayStay : {false, true}) {
        SCOPED_TRACE(mayStay ? "may stay" : "may not stay");
        Room room;
        ItemRef& trash = room.Item("Trash 2");
        const glm::vec3 startPos = trash.transform().position();
        const glm::vec3 startRot = trash.transform().eulerAngles();

        room.world.Down(room.world.ScreenOf("Trash 2"));
        room.world.Frames(1);
        room.world.Move(room.world.ScreenOf(glm::vec3(0.3f, 0.0f, -2.0f))); // plain floor, far from the basket
        room.world.Frames(3);
        ASSERT_TRUE(room.Under(trash));
        trash.transform().SetEulerAngles({0.0f, 150.0f, 0.0f}); // as if turned while dragged
        const glm::vec3 droppedAt = trash.transform().position();

        std::vector<std::string> journal;
        auto note = [&](const std::string& what) {
            journal.push_back(what + (room.Under(trash) ? "" : " (let go)"));
        };
        // The end slot runs first, so the verdict set here is the one the release reads.
        room.drag.DragAndDropEndEvent.Add(&room, [&] {
            note("end");
            room.items.ItemCanBePlaced = mayStay;
        });
        room.world.Feature<CORE::Sound::SoundFeature>().PlayInstallItemSoundEvent.Add(&room, [&] { note("install"); });
        room.items.ChangeIndicationModeEvent.Add(&room, [&](bool canPlace) { note(canPlace ? "placeable" : "not"); });
        room.items.OutReferenceChangedEvent.Add(&room, [&] { note("out"); });

        room.world.Up();
        room.world.Frames(1);
        EXPECT_EQ(journal, (std::vector<std::string>{"end", "install", "placeable", "out"}));
        EXPECT_FALSE(room.drag.IsDragging);
        EXPECT_FALSE(room.items.reference);
        EXPECT_FALSE(room.items.draggingitem);
        EXPECT_FALSE(room.items.ItemCanBePlaced);
        EXPECT_FALSE(trash.BoxCollider->isTrigger);
        EXPECT_TRUE(trash.CanBeMovement);

        const glm::vec3 end = mayStay ? droppedAt : startPos;
        room.world.Seconds(0.2f);
        if (!mayStay) {
            EXPECT_GT(glm::distance(trash.transform().position(), end), 0.1f) << "under way";
        }
        room.world.Seconds(0.1f);
        ExpectNear(trash.transform().position(), end, "after 0.3 s");
        EXPECT_NEAR(trash.transform().eulerAngles().y, mayStay ? 150.0f : startRot.y, 0.1f);
    }
}

// Caught again during its return flight and let go off the room: it still ends at the
// place it rested before the first drag, not at the point where it was caught.
TEST(RoomDrag, AnItemCaughtOnItsWayBackStillGoesHome) {
    Room room;
    ItemRef& trash = room.Item("Trash 2");
    const glm::vec3 home = trash.transform().position();
    const glm::vec2 offRoom{10.0f, 10.0f};
    for (int drag = 0; drag < 2; ++drag) {
        room.world.Down(room.world.ScreenOf("Trash 2"));
        room.world.Frames(1);
        ASSERT_TRUE(room.Under(trash)) << "drag " << drag;
        room.world.Move(offRoom);
        room.world.Frames(3);
        room.world.Up();
        room.world.Frames(1);
        room.world.Seconds(0.05f); // well inside the 0.3 s flight
    }
    room.world.Seconds(1.0f);
    ExpectNear(trash.transform().position(), home, "after both flights");
}

// Let go where the rays found no surface under it, an item goes home even when the
// indication has just called it placeable, as an overlap ending on the way out does.
TEST(RoomDrag, AnItemLetGoInTheAirGoesHomeWhateverTheIndicationSays) {
    struct Case {
        const char* what;
        bool ray1Hits;
    };
    for (const Case c : {Case{"raised over the back wall's top", true}, Case{"off the room, in the camera's plane", false}}) {
        SCOPED_TRACE(c.what);
        Room room;
        ItemRef& bed = room.Item("Bed");
        bed.CanBeMovement = true;
        const glm::vec3 home = bed.transform().position();
        room.world.Down(room.world.ScreenOf("Bed"));
        room.world.Frames(2);
        ASSERT_TRUE(room.Under(bed));
        room.world.Move(c.ray1Hits ? room.world.ScreenOf(glm::vec3(0.0f, 2.7f, 3.0f)) : glm::vec2(40.0f, 40.0f));
        room.world.Frames(1);
        ASSERT_FALSE(room.drag.IsRayHitGround);
        ASSERT_GT(glm::distance(bed.transform().position(), home), 1.0f);

        room.drag.DragAndDropEndEvent.Add(&room, [&] { room.items.ItemCanBePlaced = true; });
        room.world.Up();
        room.world.Frames(1);
        room.world.Seconds(0.4f);
        ExpectNear(bed.transform().position(), home, "back home");
    }
}

TEST(RoomDrag, AnItemDestroyedUnderTheFingerDoesNotLeaveTheDragOn) {
    Room room;
    room.world.Down(room.world.ScreenOf("Trash 1"));
    room.world.Frames(1);
    ASSERT_TRUE(room.drag.IsDragging);

    // A second finger on the restart button: the level, and the item with it, go away.
    room.world.Feature<GAME::Level::LevelFeature>().RestartLevelEvent.Invoke();
    room.world.Move({40.0f, 40.0f}); // over nothing
    room.world.Frames(2);
    room.world.Up();
    room.world.Frames(1);
    EXPECT_FALSE(room.drag.IsDragging);
    EXPECT_FALSE(room.items.reference.IsSet());
    EXPECT_FALSE(room.items.draggingitem.IsSet());

    room.world.Seconds(0.5f);
    room.world.Down(room.world.ScreenOf("Trash 1"));
    room.world.Frames(1);
    EXPECT_TRUE(room.Under(room.Item("Trash 1"))); // the new level's piece
}

TEST(RoomDrag, FrozenWhileABarDragIsArmedOrTheLevelIsDone) {
    for (const char* flag : {"bar drag", "level done"}) {
        SCOPED_TRACE(flag);
        Room room;
        auto& bar = room.world.Feature<GAME::ScrollBarUI::ScrollBarUIFeature>().IsDragging;
        auto& done = room.world.Feature<GAME::Level::LevelFeature>().IsLevelDone;
        ItemRef& trash = room.Item("Trash 1");
        const glm::vec3 start = trash.transform().position();
        (std::string(flag) == "bar drag" ? bar : done) = true;

        room.world.Down(room.world.ScreenOf("Trash 1"));
        room.world.Frames(2);
        EXPECT_FALSE(room.drag.IsDragging);
        EXPECT_FALSE(room.items.reference);
        ExpectNear(trash.transform().position(), start, "not picked up");
        room.world.Up();
        room.world.Seconds(0.5f);

        // A drag in progress is held where it is, then goes on once the flag clears.
        bar = done = false;
        room.world.Down(room.world.ScreenOf("Trash 1"));
        room.world.Frames(1);
        ASSERT_TRUE(room.Under(trash));
        const glm::vec3 held = trash.transform().position();
        (std::string(flag) == "bar drag" ? bar : done) = true;
        const glm::vec3 target(-0.8f, 0.0f, -1.8f);
        room.world.Move(room.world.ScreenOf(target));
        room.world.Frames(2);
        ExpectNear(trash.transform().position(), held, "frozen");
        EXPECT_TRUE(room.drag.IsDragging);
        bar = done = false;
        room.world.Frames(1);
        EXPECT_LT(glm::distance(trash.transform().position(), target), glm::distance(held, target) - 0.3f)
            << "follows again";
    }
}

} // namespace
