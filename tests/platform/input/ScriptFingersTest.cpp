// Several fingers in input scripts: each finger is a touch with its id, position,
// delta since the last frame and phase; the shorthands pinch, pan and doubletap.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/input/ScriptPlayer.h"

using namespace platform;

namespace {

// Plays a script frame by frame and keeps what the input showed in each frame.
struct Played {
    // What game code could read in one frame; the three flags are those of mouse button 0.
    struct Frame {
        std::vector<Touch> touches;
        glm::vec2 pointer;
        bool held, down, up;
    };
    std::vector<Frame> frames;

    // Plays the text at 0.1 s a frame. A script that does not parse fails the test and leaves
    // frames empty; maxFrames ends a script that does not finish by itself.
    explicit Played(const std::string& text, int maxFrames = 200) {
        std::string error;
        auto script = InputScript::Parse(text, "fingers.txt", error);
        EXPECT_TRUE(script) << error;
        if (!script) return;
        ScriptPlayer player(*script);
        Scene scene;
        double clock = 0.0;
        const float dt = 0.1f;
        for (int i = 0; i < maxFrames && !player.Finished(clock); ++i) {
            // The order matters: BeforeFrame applies the script's commands for this clock, the
            // input is read while they are in force, and only then does Tick run the frame and the
            // clock move on.
            EXPECT_TRUE(player.BeforeFrame(scene, clock, dt)) << player.error();
            const Input& in = scene.input;
            frames.push_back({in.touches(), in.mousePosition(), in.GetMouseButton(0), in.GetMouseButtonDown(0),
                              in.GetMouseButtonUp(0)});
            scene.Tick(dt);
            clock += dt;
        }
    }
    int Presses() const {
        int n = 0;
        // down is a bool, so each frame in which the button went down adds 1.
        for (const Frame& f : frames) n += f.down;
        return n;
    }
};

} // namespace

TEST(ScriptFingers, TouchCommandsParseAndBadOnesNameTheirUsage) {
    std::string error;
    ASSERT_TRUE(InputScript::Parse("touch down 1 10 20\ntouch move 1 15 25\ntouch up 1\npinch 540 960 100 400\n"
                                   "pinch 540 960 400 100 0.25\ndoubletap \"Trash 1\"\npan 100,100 200,200 0.4\n",
                                   "ok.txt", error))
        << error;
    struct Bad {
        const char* line;
        const char* usage;
    };
    // The cases cover a missing or extra argument, a negative id, an unknown verb, a number that
    // is not finite, a negative gap and a negative duration. The three touch forms share one usage
    // text.
    for (const Bad& bad : std::vector<Bad>{{"touch down 1 10", "touch down|move ID X Y"},
                                           {"touch down -1 10 20", "touch down|move ID X Y"},
                                           {"touch press 1 10 20", "touch down|move ID X Y"},
                                           {"touch up 1 10 20", "touch down|move ID X Y"},
                                           {"touch move 1 nan 20", "touch down|move ID X Y"},
                                           {"pinch 540 960 100", "pinch X Y FROM TO [SECONDS]"},
                                           {"pinch 540 960 -5 100", "pinch X Y FROM TO [SECONDS]"},
                                           {"pinch 540 960 100 inf", "pinch X Y FROM TO [SECONDS]"},
                                           {"doubletap", "doubletap TARGET"},
                                           {"pan 1,1", "pan FROM TO [SECONDS]"},
                                           {"pan 1,1 2,2 -1", "pan FROM TO [SECONDS]"}}) {
        SCOPED_TRACE(bad.line);
        error.clear();
        EXPECT_FALSE(InputScript::Parse(std::string("wait 0\n") + bad.line + "\n", "bad.txt", error));
        EXPECT_NE(error.find("bad.txt:2: usage: "), std::string::npos) << error;
        EXPECT_NE(error.find(bad.usage), std::string::npos) << error;
    }
}

TEST(ScriptFingers, EachFingerIsATouchAndThePrimaryPointerFollowsTheFirstOne) {
    // Each wait is as long as a frame, so the commands between two waits land in one frame and six
    // waits give six frames. Finger 3 presses before finger 1, so order of arrival and order of id
    // differ.
    const Played p("touch down 3 100 100\nwait 0.1\ntouch down 1 500 500\nwait 0.1\n"
                   "touch move 3 110 130\ntouch move 1 480 500\nwait 0.1\n"
                   "touch up 3\nwait 0.1\ntouch move 1 470 500\nwait 0.1\ntouch up 1\nwait 0.1\n");
    ASSERT_EQ(p.frames.size(), 6u);
    // Frame 0: finger 3 presses and takes the primary pointer.
    ASSERT_EQ(p.frames[0].touches.size(), 1u);
    EXPECT_EQ(p.frames[0].touches[0].fingerId, 3);
    EXPECT_EQ(p.frames[0].touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(p.frames[0].down);
    // Frame 1: finger 1 joins, listed by id; the pointer stays with finger 3.
    ASSERT_EQ(p.frames[1].touches.size(), 2u);
    // From here index 0 is finger 1 and index 1 is finger 3, as long as both are listed.
    EXPECT_EQ(p.frames[1].touches[0].fingerId, 1);
    EXPECT_EQ(p.frames[1].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(p.frames[1].touches[1].phase, TouchPhase::Stationary);
    EXPECT_FALSE(p.frames[1].down);
    // Frame 2: both move; deltas are since the last frame.
    EXPECT_EQ(p.frames[2].touches[0].deltaPosition, glm::vec2(-20, 0));
    // From (100,100) to (110,130); finger 1 went from 500 to 480 on x.
    EXPECT_EQ(p.frames[2].touches[1].deltaPosition, glm::vec2(10, 30));
    EXPECT_EQ(p.frames[2].touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(p.frames[2].pointer, glm::vec2(110, 130));
    // Frame 3: finger 3 lifts; the primary pointer is released with it.
    EXPECT_EQ(p.frames[3].touches[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(p.frames[3].up);
    // Frame 4: finger 1 alone; it does not take over a pointer it did not press.
    ASSERT_EQ(p.frames[4].touches.size(), 1u);
    // A lifted finger is still listed in the frame it ends in and gone in the next, so index 0 is
    // finger 1 here: 480 to 470.
    EXPECT_EQ(p.frames[4].touches[0].deltaPosition, glm::vec2(-10, 0));
    EXPECT_FALSE(p.frames[4].held);
    EXPECT_EQ(p.frames[5].touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(p.Presses(), 1);
}

TEST(ScriptFingers, APinchMovesTwoFingersApartAboutItsCentre) {
    // The fingers start at x 490 and 590, 100 apart, and end at 390 and 690, 300 apart.
    const Played p("pinch 540 960 100 300 0.4\n");
    ASSERT_FALSE(p.frames.empty());
    float lastGap = 0.0f;
    for (std::size_t i = 0; i < p.frames.size(); ++i) {
        const auto& touches = p.frames[i].touches;
        ASSERT_EQ(touches.size(), 2u) << "frame " << i;
        EXPECT_EQ(touches[0].fingerId, 0);
        EXPECT_EQ(touches[1].fingerId, 1);
        EXPECT_EQ((touches[0].position + touches[1].position) * 0.5f, glm::vec2(540, 960));
        const float gap = touches[1].position.x - touches[0].position.x;
        // Taking each delta off its position gives last frame's gap again, so a delta measured
        // from anything else shows up here. The first frame has none before it to compare with.
        const float previous = glm::distance(touches[0].position - touches[0].deltaPosition,
                                             touches[1].position - touches[1].deltaPosition);
        if (i > 0) {
            EXPECT_NEAR(previous, lastGap, 1e-3f) << "deltas since the last frame";
        }
        // Equal gaps are allowed, since the fingers may stand still for a frame; shrinking is not.
        EXPECT_GE(gap, lastGap);
        lastGap = gap;
    }
    EXPECT_FLOAT_EQ(lastGap, 300.0f);
    EXPECT_EQ(p.frames.front().touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(p.frames.back().touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(p.frames.back().touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(p.Presses(), 1) << "one primary press, by the first finger";
}

TEST(ScriptFingers, ADoubleTapPressesTwiceInFourFramesAndAPanIsOneFingerAlongAPath) {
    const Played tap("doubletap 300,400\n");
    // Press, release, press, release, one frame each: the release between makes the second press
    // count as a new one.
    ASSERT_EQ(tap.frames.size(), 4u);
    EXPECT_EQ(tap.Presses(), 2);
    EXPECT_TRUE(tap.frames[0].down && tap.frames[2].down);
    EXPECT_TRUE(tap.frames[1].up && tap.frames[3].up);
    EXPECT_EQ(tap.frames[2].pointer, glm::vec2(300, 400));

    const Played pan("pan 100,100 300,100 0.4\n");
    EXPECT_EQ(pan.Presses(), 1);
    for (const auto& f : pan.frames) ASSERT_EQ(f.touches.size(), 1u);
    // 200 units in 0.4 s are 50 in a frame of 0.1 s.
    EXPECT_EQ(pan.frames[2].touches[0].deltaPosition, glm::vec2(50, 0));
    EXPECT_EQ(pan.frames.back().pointer, glm::vec2(300, 100));
}
