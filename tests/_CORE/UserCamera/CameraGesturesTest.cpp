// The fingers on the room: one pans, two pinch, a double tap toggles the zoom, and
// rubbish dragged near an edge scrolls the view. Every case starts zoomed in, so the
// border leaves the camera room to move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_CORE/UserCamera/Code/Settings/CameraSettings.h"
#include "_CORE/UserInput/Code/InputFeature.h"
#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "tests/_CORE/UserCamera/CameraFixture.h"

using namespace cameratest;
using platform::Touch;
using platform::TouchPhase;

namespace {

// A spot on the floor with no item and no widget over it.
constexpr glm::vec2 kFloor{560, 1000};

struct Gestures : CameraWorld {
    CORE::UserCamera::CameraSettings& settings = *feature.settings;
    Gestures() { Place(level().StartPos, level().MinZoom); }
    void Touches(std::vector<Touch> touches) { world.scene().input.SetTouches(std::move(touches)); }
    // Two fingers side by side about kFloor, `gap` pixels apart after moving `spread` more.
    void Pinch(float gap, float spread) {
        const glm::vec2 half(gap * 0.5f, 0), move(spread * 0.5f, 0);
        Touches({Touch{0, kFloor - half, -move, TouchPhase::Moved}, Touch{1, kFloor + half, move, TouchPhase::Moved}});
    }
    void DoubleTap(glm::vec2 at) {
        world.Down(at);
        world.Frames(1);
        world.Up();
        world.Frames(1);
        world.Down(at);
        world.Frames(1);
        world.Up();
        world.Frames(1);
    }
};

} // namespace

TEST(CameraGestures, OneFingerPansAgainstTheFingerAndStopsAtTheBorder) {
    Gestures g;
    int hints = 0;
    g.world.Feature<GAME::Ui::UIFeature>().HideDragAndDropTextEvent.Add(&g, [&] { ++hints; });
    const glm::vec3 start = g.position();
    g.world.Down(kFloor);
    g.world.Frames(2);
    ASSERT_FALSE(g.world.Feature<GAME::DragAndDrop::DragAndDropFeature>().IsDragging) << "the floor, not an item";
    ExpectNear(g.position(), start, "a finger held still");
    EXPECT_EQ(hints, 0);

    g.world.Move(kFloor + glm::vec2(40, 20));
    g.world.Frames(1);
    const float s = g.settings.MovementSensitivity;
    ExpectNear(g.position(), start - glm::vec3(40 * s, 20 * s, 0), "against the finger");
    EXPECT_EQ(hints, 1);
    EXPECT_FALSE(g.feature.IsCameraMoving) << "the main camera follows at the end of the frame";
    g.world.Move(kFloor + glm::vec2(40, 30)); // the next frame: it reports the motion
    g.world.Frames(1);
    EXPECT_TRUE(g.feature.IsCameraMoving);

    // Still again: no step, and the flag keeps its value.
    g.world.Frames(3);
    EXPECT_TRUE(g.feature.IsCameraMoving);

    // Far to the right and up: the camera stops where the view meets the border, its
    // lower-left corner on the border's, in the screen's axes.
    g.world.Move(kFloor + glm::vec2(3000, 3000));
    g.world.Frames(1);
    const glm::vec2 reach = glm::vec2(g.level().CameraBorder->bounds().size()) * 0.5f - g.HalfView();
    EXPECT_NEAR(g.OffsetInBorder().x, -reach.x, kNear);
    EXPECT_NEAR(g.OffsetInBorder().y, -reach.y, kNear);
    g.world.Up();
    g.world.Frames(2); // the lifted finger is still a touch in its last frame
    EXPECT_FALSE(g.feature.IsCameraMoving);
}

TEST(CameraGestures, NoPanOnTheInterfaceDuringARoomDragOrAfterTheWin) {
    for (const char* block : {"press on the interface", "room drag", "level won"}) {
        SCOPED_TRACE(block);
        Gestures g;
        g.world.Down(kFloor);
        g.world.Frames(1);
        const glm::vec3 start = g.position();
        const std::string why = block;
        if (why == "level won") g.levels.IsLevelDone = true;
        else if (why == "room drag") g.world.Feature<GAME::DragAndDrop::DragAndDropFeature>().IsDragging = true;
        else g.world.Feature<CORE::UserInput::InputFeature>().data.isBlockedUI = true;
        g.feature.IsCameraMoving = true;
        g.world.Move(kFloor + glm::vec2(40, 20));
        g.world.Frames(1);
        ExpectNear(g.position(), start);
        EXPECT_FALSE(g.feature.IsCameraMoving);
    }
}

TEST(CameraGestures, SpreadingTwoFingersZoomsInDownToTheClosestZoom) {
    Gestures g;
    g.settings.ZoomSensitivity = 0.1f;
    g.virtualCamera().orthographicSize = 4.0f;
    g.Pinch(200, 10); // each finger 5 pixels outwards
    g.world.Frames(1);
    EXPECT_NEAR(g.virtualCamera().orthographicSize, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(g.settings.DistBtwTouchesPos - g.settings.DistBtwTouchesDir, 10.0f);

    g.Pinch(400, 200);
    g.world.Frames(1);
    EXPECT_FLOAT_EQ(g.virtualCamera().orthographicSize, g.level().MinZoom);
    g.Pinch(200, -400); // together again: out, up to the widest zoom
    g.world.Frames(1);
    EXPECT_FLOAT_EQ(g.virtualCamera().orthographicSize, g.level().MaxZoom);
}

TEST(CameraGestures, APinchWorksDuringARoomDragButNotDuringABarDrag) {
    for (int bar = 0; bar < 2; ++bar) {
        SCOPED_TRACE(bar ? "bar drag" : "room drag");
        Gestures g;
        g.virtualCamera().orthographicSize = 4.0f;
        if (bar) g.world.Feature<GAME::ScrollBarUI::ScrollBarUIFeature>().IsDragging = true;
        else g.world.Feature<GAME::DragAndDrop::DragAndDropFeature>().IsDragging = true;
        g.Pinch(300, 40);
        g.world.Frames(1);
        if (bar) EXPECT_FLOAT_EQ(g.virtualCamera().orthographicSize, 4.0f);
        else EXPECT_LT(g.virtualCamera().orthographicSize, 4.0f);
    }
}

TEST(CameraGestures, ADoubleTapTogglesBetweenTheClosestAndTheWidestZoom) {
    struct Case {
        const char* what;
        float from;     // 0 and 1 stand for MinZoom and MaxZoom, 0.5 the midpoint
        float expected; // the same
    };
    for (const Case& k : std::vector<Case>{{"close: out", 0, 1}, {"wide: in", 1, 0}, {"the midpoint: in", 0.5f, 0}}) {
        SCOPED_TRACE(k.what);
        Gestures g;
        const float min = g.level().MinZoom, max = g.level().MaxZoom;
        g.virtualCamera().orthographicSize = min + (max - min) * k.from;
        g.DoubleTap(kFloor);
        g.world.Seconds(g.feature.DoubleTapDetectOffsetSeconds + 0.1f);
        EXPECT_FLOAT_EQ(g.virtualCamera().orthographicSize, min + (max - min) * k.expected);
    }
}

TEST(CameraGestures, ADoubleTapBringsTheTappedSpotToTheMiddleAtTheSameDepth) {
    Gestures g;
    g.Place(g.level().StartPos, g.level().MaxZoom);
    g.world.Frames(1);
    const glm::vec2 tap = kFloor + glm::vec2(120, 90);
    const glm::vec3 spot = g.mainCamera().ScreenToWorldPoint({tap.x, tap.y, 10.0f});
    g.DoubleTap(tap);
    g.world.Seconds(g.feature.DoubleTapDetectOffsetSeconds + 0.1f);
    const glm::vec2 middle = g.world.scene().input.screenSize() * 0.5f;
    const glm::vec3 seen = g.mainCamera().WorldToScreenPoint(spot);
    EXPECT_NEAR(seen.x, middle.x, 0.5f);
    EXPECT_NEAR(seen.y, middle.y, 0.5f);
    EXPECT_NEAR(g.position().z, g.level().StartPos.z, kNear);
}

TEST(CameraGestures, TwoTapsTooFarApartOrWithNoWindowAreNoDoubleTap) {
    {
        Gestures g;
        g.world.Down(kFloor);
        g.world.Frames(1);
        g.world.Up();
        g.world.Seconds(g.feature.DoubleTapDetectOffsetSeconds + 0.05f);
        g.world.Down(kFloor);
        g.world.Frames(1);
        g.world.Up();
        g.world.Seconds(0.5f);
        EXPECT_FLOAT_EQ(g.virtualCamera().orthographicSize, g.level().MinZoom) << "too far apart";
    }
    {
        Gestures g;
        g.feature.DoubleTapDetectOffsetSeconds = 0.0f;
        g.DoubleTap(kFloor);
        g.world.Seconds(0.5f);
        EXPECT_FLOAT_EQ(g.virtualCamera().orthographicSize, g.level().MinZoom) << "no window";
    }
}

TEST(CameraGestures, RubbishDraggedToAnEdgeScrollsThatWayACornerHorizontally) {
    Gestures g;
    auto& items = g.world.Feature<GAME::Item::ItemFeature>();
    items.reference = g.world.scene().Find("Trash 1")->GetComponent<GAME::Item::ItemRef>();
    const glm::vec2 screen = g.world.scene().input.screenSize();
    const glm::vec3 start = g.position();
    // Not a pan: the touch is there, but it is the drag's finger.
    g.world.Feature<GAME::DragAndDrop::DragAndDropFeature>().IsDragging = true;
    g.Touches({Touch{0, screen - glm::vec2(20, 20), glm::vec2(0.0f), TouchPhase::Stationary}});
    g.world.Seconds(0.2f);
    EXPECT_NEAR(g.position().x, start.x + 5.0f * 0.2f, 0.02f) << "right";
    EXPECT_NEAR(g.position().y, start.y, kNear) << "not up";

    // In the middle of the screen nothing scrolls, but the view is still clamped.
    g.Place(start + glm::vec3(-20, 0, 0), g.level().MinZoom);
    g.Touches({Touch{0, screen * 0.5f, glm::vec2(0.0f), TouchPhase::Stationary}});
    g.world.Frames(1);
    const float reach = g.level().CameraBorder->bounds().size().x * 0.5f - g.HalfView().x;
    EXPECT_NEAR(g.OffsetInBorder().x, -reach, kNear) << "the view's left edge on the border's";

    // Only rubbish scrolls the view.
    g.world.scene().Find("Trash 1")->tag = "Item";
    const glm::vec3 before = g.position();
    g.Touches({Touch{0, screen - glm::vec2(20, 20), glm::vec2(0.0f), TouchPhase::Stationary}});
    g.world.Seconds(0.2f);
    ExpectNear(g.position(), before, "an item that is not rubbish");
}
