/*
 * Drives whole frames of the game with simulated touches and checks what the input feature
 * publishes in its shared data: the blocked and pressed flags, the held position, and the
 * joystick's direction and length. Each case builds its own world with one panel drawn in it, so a
 * press can begin either on the interface or in the room. Input is set first and a frame is run
 * afterwards; the data is read only then, because it is the frame that turns the input into new
 * values.
 */
#include <string>

#include <gtest/gtest.h>

#include "_CORE/UserInput/Code/InputFeature.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameWorld.h"

using CORE::UserInput::InputData;
using CORE::UserInput::InputFeature;
using testsupport::GameWorld;

namespace {

// 180 pixels of finger motion make a deflection of length 1.
constexpr float kPixelsPerDeflection = 1080.0f / 6.0f; // camera width / default sensitivity
const glm::vec2 kOnPanel{540.0f, 960.0f};              // the middle of a 300 x 300 panel
const glm::vec2 kInRoom{540.0f, 500.0f};               // clear of it

// The whole game plus one drawn panel in the middle of the screen.
struct Touchscreen {
    // Must stay declared before the reference below, which is bound to data inside this world when
    // the members are initialized in order.
    GameWorld world;
    InputData& data = world.Feature<InputFeature>().data;

    Touchscreen() {
        platform::Scene& scene = world.scene();
        platform::GameObject* canvas = scene.CreateGameObject("Test Canvas");
        canvas->AddComponent<platform::Canvas>()->sortingOrder = 100;
        platform::GameObject* panel = scene.CreateGameObject("Panel", &canvas->transform());
        // Centred on (540, 960), the panel spans x 390 to 690 and y 810 to 1110, so the room point
        // at y 500 lies 310 pixels below its edge.
        panel->AddComponent<platform::RectTransform>()->sizeDelta = {300.0f, 300.0f};
        panel->AddComponent<platform::Image>();
        world.Frames(3);
    }
    void Frame() { world.Frames(1); }
};

void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(TouchInput, APressThatBeginsOnTheInterfaceStaysBlockedUntilReleased) {
    Touchscreen screen;
    screen.world.Down(kOnPanel);
    screen.Frame();
    EXPECT_TRUE(screen.data.isBlockedUI);
    EXPECT_FALSE(screen.data.isPressed);

    screen.world.Move(kInRoom); // dragged off the panel into the room
    screen.Frame();
    // A second move, wholly within the room, shows that motion there neither lifts the block nor
    // feeds the joystick.
    screen.world.Move(kInRoom + glm::vec2(100.0f, 0.0f));
    screen.Frame();
    EXPECT_TRUE(screen.data.isBlockedUI);
    EXPECT_FALSE(screen.data.isPressed);
    ExpectVec(screen.data.mousePosition, {0, 0}, "never recorded");
    ExpectVec(screen.data.direct, {0, 0}, "no joystick");

    screen.world.Up();
    screen.Frame();
    EXPECT_FALSE(screen.data.isBlockedUI);

    screen.world.Down(kInRoom);
    screen.Frame();
    EXPECT_TRUE(screen.data.isPressed);
    ExpectVec(screen.data.mousePosition, kInRoom, "the next press is the room's");
}

TEST(TouchInput, OnlyTouchesCanBlockAndATapOnTheInterfaceDoesNotSwallowTheNextPress) {
    {
        SCOPED_TRACE("a mouse reports no touches");
        Touchscreen screen;
        // Sets the pointer directly instead of pressing through the world's touch helper, so the
        // spot that blocks a touch counts here as an ordinary press.
        screen.world.scene().input.SetPointer(kOnPanel, true, true, false);
        screen.Frame();
        EXPECT_FALSE(screen.data.isBlockedUI);
        EXPECT_TRUE(screen.data.isPressed);
        ExpectVec(screen.data.mousePosition, kOnPanel, "recorded");
    }
    {
        SCOPED_TRACE("press and release on the panel inside one frame");
        Touchscreen screen;
        screen.world.Down(kOnPanel);
        screen.world.Up();
        screen.Frame();
        EXPECT_TRUE(screen.data.isBlockedUI); // readers of this frame see the interface press
        screen.world.Frames(20);
        screen.world.Down(kInRoom);
        screen.Frame();
        EXPECT_FALSE(screen.data.isBlockedUI);
        EXPECT_TRUE(screen.data.isPressed);
        ExpectVec(screen.data.mousePosition, kInRoom, "the next press is the room's");
    }
}

TEST(TouchInput, APressAndReleaseInOneFrameEndsReset) {
    Touchscreen screen;
    screen.world.Down(kInRoom);
    screen.Frame();
    // 60 pixels is a third of a full deflection, so the first press has moved the joystick before
    // the one-frame press follows.
    screen.world.Move(kInRoom + glm::vec2(60.0f, 0.0f));
    screen.Frame();
    screen.world.Up();
    screen.Frame();

    screen.world.Down(kInRoom + glm::vec2(200.0f, 100.0f));
    screen.world.Up();
    screen.Frame();
    EXPECT_FALSE(screen.data.isPressed);
    EXPECT_FALSE(screen.data.isBlockedUI);
    ExpectVec(screen.data.mousePosition, {0, 0}, "position reset");
    ExpectVec(screen.data.direct, {0, 0}, "joystick reset");
    EXPECT_EQ(screen.data.value, 0.0f);
}

TEST(TouchInput, TheJoystickIntegratesTheFingersMotionAndSaturatesAtLengthOne) {
    Touchscreen screen;
    const glm::vec2 start = kInRoom;
    screen.world.Down(start);
    screen.Frame();
    ExpectVec(screen.data.direct, {0, 0}, "nothing in the frame of the press");
    EXPECT_TRUE(screen.data.isPressed);

    struct Step {
        // Measured from the press, not from the previous step.
        glm::vec2 finger; // offset from the press, in deflections
        glm::vec2 direct;
    };
    // The order matters, as each step adds its motion to the already limited direction. Going from
    // 2.5 to 2.0 adds -0.5 to 1.0 and gives 0.5, although the finger is still two deflections out.
    // The last step adds (0, 2) to that; (0.5, 2) has length 2.0616, and dividing by it gives the
    // expected pair.
    const Step steps[] = {
        {{0.5f, 0.0f}, {0.5f, 0.0f}},
        {{1.5f, 0.0f}, {1.0f, 0.0f}},          // 1.5 held at 1
        {{2.5f, 0.0f}, {1.0f, 0.0f}},          // stays there
        {{2.0f, 0.0f}, {0.5f, 0.0f}},          // moving back shrinks it at once
        {{2.0f, 2.0f}, {0.242536f, 0.970143f}}, // (0.5, 2) scaled to length 1
    };
    for (const Step& step : steps) {
        screen.world.Move(start + step.finger * kPixelsPerDeflection);
        screen.Frame();
        ExpectVec(screen.data.direct, step.direct, "direct");
        EXPECT_NEAR(screen.data.value, glm::length(step.direct), 1e-4f);
        ExpectVec(screen.data.mousePosition, start + step.finger * kPixelsPerDeflection, "held position");
    }

    // A lock zeroes the values every frame and leaves the press itself alone.
    screen.data.IsLocked = true;
    // This move is two deflections back on both axes, so the zeros below come from the lock and
    // not from a finger at rest.
    screen.world.Move(start);
    screen.Frame();
    EXPECT_TRUE(screen.data.isPressed);
    ExpectVec(screen.data.mousePosition, {0, 0}, "locked");
    EXPECT_EQ(screen.data.value, 0.0f);
}

} // namespace
