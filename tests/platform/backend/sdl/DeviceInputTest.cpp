// The device's pointer and touches as the scene's input sees them, frame by frame.
#include <gtest/gtest.h>

#include "platform/backend/sdl/DeviceInput.h"
#include "platform/input/Input.h"

using platform::Input;
using platform::TouchPhase;
using platform::sdl::DeviceInput;

namespace {

// One frame: the device's events so far are applied, the game reads, the frame ends.
struct Frames {
    // Both live for the whole test: the device gathers events between frames, and the input
    // carries what is held from one frame to the next.
    DeviceInput device;
    Input input;
    // Events sent to the device before a call all land in that one frame. The copy is taken before
    // EndFrame, so a test checks what the game would read during the frame and not what is left
    // after it. Passing false for pointerFree stands for a script holding the pointer.
    Input Next(bool pointerFree = true) {
        device.Apply(input, pointerFree);
        Input seen = input;
        input.EndFrame();
        return seen;
    }
};

} // namespace

TEST(SdlDeviceInput, TheHeldMouseIsTouchZeroAndThePrimaryPointer) {
    Frames f;
    f.device.MouseMove({50, 60});
    Input hover = f.Next();
    EXPECT_EQ(hover.mousePosition(), glm::vec2(50, 60));
    EXPECT_FALSE(hover.GetMouseButton(0));
    EXPECT_EQ(hover.touchCount(), 0);

    f.device.MouseButton(true, {50, 60});
    Input down = f.Next();
    EXPECT_TRUE(down.GetMouseButtonDown(0));
    ASSERT_EQ(down.touchCount(), 1);
    EXPECT_EQ(down.touches()[0].fingerId, 0);
    EXPECT_EQ(down.touches()[0].phase, TouchPhase::Began);

    // Two moves in one frame become one step: from (50, 60) to (58, 80) is (8, 20), where the last
    // event alone would give (3, 10).
    f.device.MouseMove({55, 70});
    f.device.MouseMove({58, 80});
    Input moved = f.Next();
    EXPECT_TRUE(moved.GetMouseButton(0));
    EXPECT_FALSE(moved.GetMouseButtonDown(0));
    EXPECT_EQ(moved.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(moved.touches()[0].deltaPosition, glm::vec2(8, 20)); // since the last frame, not the last event

    // A frame without events keeps the button and its touch held; just the phase falls back to
    // Stationary.
    Input still = f.Next();
    EXPECT_EQ(still.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_TRUE(still.GetMouseButton(0));

    f.device.MouseButton(false, {58, 80});
    Input up = f.Next();
    EXPECT_TRUE(up.GetMouseButtonUp(0));
    EXPECT_FALSE(up.GetMouseButton(0));
    EXPECT_EQ(up.touches()[0].phase, TouchPhase::Ended);
    // An ended touch is listed for one frame, so the game can see it end, and is gone in the next.
    EXPECT_EQ(f.Next().touchCount(), 0);
}

TEST(SdlDeviceInput, AClickInsideOneFrameIsStillSeenAsPressAndTouch) {
    Frames f;
    f.device.MouseButton(true, {10, 10});
    f.device.MouseButton(false, {10, 10});
    // The button can report both edges in one frame, but a touch has a single phase per frame. Its
    // end is therefore put off to the next frame, or the game would never see it begin.
    Input click = f.Next();
    EXPECT_TRUE(click.GetMouseButtonDown(0));
    EXPECT_TRUE(click.GetMouseButtonUp(0));
    ASSERT_EQ(click.touchCount(), 1);
    EXPECT_EQ(click.touches()[0].phase, TouchPhase::Began);
    Input after = f.Next();
    ASSERT_EQ(after.touchCount(), 1);
    EXPECT_EQ(after.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f.Next().touchCount(), 0);
}

TEST(SdlDeviceInput, FingersTakeTheLowestFreeIdAndThePointerFollowsTheFingerThatPressed) {
    Frames f;
    // The window's finger numbers can be anything; the game sees small ids given out from 0, so
    // 901 becomes 0 and 902 becomes 1.
    f.device.FingerDown(901, {100, 100});
    f.device.FingerDown(902, {200, 200});
    Input two = f.Next();
    ASSERT_EQ(two.touchCount(), 2);
    EXPECT_EQ(two.touches()[0].fingerId, 0);
    EXPECT_EQ(two.touches()[1].fingerId, 1);
    EXPECT_EQ(two.mousePosition(), glm::vec2(100, 100));
    EXPECT_TRUE(two.GetMouseButtonDown(0));

    f.device.FingerMove(902, {220, 200}); // not the pointer's finger
    f.device.FingerUp(901, {100, 100});
    Input lifted = f.Next();
    EXPECT_TRUE(lifted.GetMouseButtonUp(0));
    EXPECT_FALSE(lifted.GetMouseButton(0)); // the other finger does not take over mid-gesture
    EXPECT_EQ(lifted.mousePosition(), glm::vec2(100, 100));

    f.device.FingerDown(903, {300, 300}); // takes the free id 0 again, and the free pointer
    f.device.FingerMove(902, {230, 200});
    // Finger 902 keeps id 1 throughout, so the later finger 903 comes before it in the list.
    Input again = f.Next();
    ASSERT_EQ(again.touchCount(), 2);
    EXPECT_EQ(again.touches()[0].fingerId, 0);
    EXPECT_EQ(again.touches()[0].position, glm::vec2(300, 300));
    EXPECT_EQ(again.touches()[1].phase, TouchPhase::Moved);
    EXPECT_TRUE(again.GetMouseButtonDown(0));
    EXPECT_EQ(again.mousePosition(), glm::vec2(300, 300));
}

TEST(SdlDeviceInput, CtrlWhileDraggingAddsAMirroredSecondTouchForPinching) {
    Frames f;
    // The second argument is the screen size, and the mirrored touch lies at size minus mouse:
    // (400 - 150, 800 - 300) = (250, 500).
    f.device.SetPinch(true, {400, 800});
    f.device.MouseButton(true, {150, 300});
    Input pinch = f.Next();
    ASSERT_EQ(pinch.touchCount(), 2);
    EXPECT_EQ(pinch.touches()[1].position, glm::vec2(250, 500)); // mirrored about the centre (200, 400)
    f.device.MouseMove({100, 200});
    Input wider = f.Next();
    EXPECT_EQ(wider.touches()[1].position, glm::vec2(300, 600));
    // The mirrored touch moves opposite to the mouse, which went by (-50, -100), so the two spread
    // apart.
    EXPECT_EQ(wider.touches()[1].deltaPosition, glm::vec2(50, 100));
    EXPECT_EQ(wider.mousePosition(), glm::vec2(100, 200)); // the pointer stays the mouse
    f.device.SetPinch(false, {400, 800});
    Input released = f.Next();
    EXPECT_EQ(released.touches()[1].phase, TouchPhase::Ended);
    // Letting go of Ctrl ends just the mirrored touch; the mouse button is still down and keeps
    // its own.
    EXPECT_EQ(f.Next().touchCount(), 1);
}

TEST(SdlDeviceInput, AnIdleDeviceOrAScriptHoldingThePointerLeavesTheInputAlone) {
    Frames f;
    // A script pressed: the device has nothing to say, so it must not undo the press.
    f.input.SetPointer({5, 5}, true, true, false);
    Input scripted = f.Next();
    EXPECT_TRUE(scripted.GetMouseButtonDown(0));
    // Still held a frame later: a device without events writes nothing, rather than writing a
    // released button.
    EXPECT_TRUE(f.Next().GetMouseButton(0));

    f.device.MouseMove({300, 300});
    f.device.KeyDown("S");
    // The mouse move to (300, 300) is held back, so the pointer stays where the script put it.
    Input held = f.Next(/*pointerFree=*/false);
    EXPECT_EQ(held.mousePosition(), glm::vec2(5, 5));
    EXPECT_TRUE(held.GetMouseButton(0));
    EXPECT_TRUE(held.GetKeyDown("S")); // keys always get through
}

TEST(SdlDeviceInput, TheMouseWheelPinchesAboutTheMouseForOneFrame) {
    Frames f;
    f.device.MouseMove({300, 400});
    f.device.Wheel(1);
    f.device.Wheel(1);
    // Both notches fall into one frame and make one pair of touches, with the mouse at their
    // midpoint.
    Input turned = f.Next();
    ASSERT_EQ(turned.touchCount(), 2);
    const platform::Touch a = turned.touches()[0], b = turned.touches()[1];
    EXPECT_EQ((a.position + b.position) * 0.5f, glm::vec2(300, 400));
    const float now = glm::distance(a.position, b.position);
    // Position less delta is where each finger stood before, so a single frame is enough to tell
    // spreading from closing.
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    EXPECT_GT(now, before) << "wheel up spreads the fingers: a closer view";
    EXPECT_FALSE(turned.GetMouseButtonDown(0)) << "no press";

    Input lifted = f.Next();
    ASSERT_EQ(lifted.touchCount(), 2);
    EXPECT_EQ(lifted.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f.Next().touchCount(), 0);

    f.device.Wheel(-1);
    Input down = f.Next();
    ASSERT_EQ(down.touchCount(), 2);
    EXPECT_LT(glm::distance(down.touches()[0].position, down.touches()[1].position),
              glm::distance(down.touches()[0].position - down.touches()[0].deltaPosition,
                            down.touches()[1].position - down.touches()[1].deltaPosition));
    // Uses up the frame in which the pair ends; otherwise its touches could be counted with the
    // mouse's below.
    f.Next();

    // While the mouse is held it is a finger of its own: the wheel does not pinch.
    f.device.MouseButton(true, {300, 400});
    f.device.Wheel(3);
    EXPECT_EQ(f.Next().touchCount(), 1);
}

TEST(SdlDeviceInput, AKeyStaysHeldUntilTheWindowReportsItsRelease) {
    Frames f;
    f.device.KeyDown("A");
    EXPECT_TRUE(f.Next().GetKeyDown("A"));
    // The key went down once and no event repeats it, so it stays held while the press edge shows
    // in the first frame alone.
    for (int i = 0; i < 3; ++i) {
        Input still = f.Next();
        EXPECT_TRUE(still.GetKey("A"));
        EXPECT_FALSE(still.GetKeyDown("A"));
    }
    f.device.KeyUp("A");
    Input released = f.Next();
    EXPECT_FALSE(released.GetKey("A"));
    EXPECT_TRUE(released.GetKeyUp("A"));

    f.device.KeyDown("B"); // pressed and let go between two frames
    f.device.KeyUp("B");
    // The press edge outlives the release within the frame, so a quick tap is not lost, though
    // GetKey alone would miss it.
    Input tapped = f.Next();
    EXPECT_TRUE(tapped.GetKeyDown("B"));
    EXPECT_FALSE(tapped.GetKey("B"));
}
