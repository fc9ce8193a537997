#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/input/Input.h"

using namespace platform;

namespace {

// Whatever a device or a script reports, positions the game reads stay finite: the
// last finite one stands in.
TEST(Input, NonFinitePositionsNeverReachTheGame) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const glm::vec2 bad : {glm::vec2(nan, 10.0f), glm::vec2(10.0f, inf), glm::vec2(-inf, nan)}) {
        Input input;
        input.SetPointer({100.0f, 200.0f}, true, true, false);
        input.SetTouches({Touch{0, {100.0f, 200.0f}, {0.0f, 0.0f}, TouchPhase::Began}});
        input.SetPointer(bad, true, false, false);
        input.SetTouches({Touch{0, bad, bad, TouchPhase::Moved}, Touch{1, bad, {0.0f, 0.0f}, TouchPhase::Began}});
        EXPECT_EQ(input.mousePosition(), glm::vec2(100.0f, 200.0f));
        ASSERT_EQ(input.touches().size(), 2u);
        for (const Touch& t : input.touches()) {
            EXPECT_EQ(t.position, glm::vec2(100.0f, 200.0f));
            EXPECT_TRUE(std::isfinite(t.deltaPosition.x) && std::isfinite(t.deltaPosition.y));
        }
    }
}

// What the game reads of one key and of the primary button in one frame.
struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
};

Seen Key(const Input& in) { return {in.GetKey("S"), in.GetKeyDown("S"), in.GetKeyUp("S")}; }
Seen Button(const Input& in) { return {in.GetMouseButton(0), in.GetMouseButtonDown(0), in.GetMouseButtonUp(0)}; }

// Per frame, what the backend reports before the frame: 'p' press, 'r' release, 'm'
// a move of the pointer (keys ignore it), '-' nothing; several letters, in order.
struct Case {
    const char* name;
    std::vector<std::string> frames;
    std::vector<Seen> expected;
};

const Case kCases[] = {
    {"held over several frames",
     {"p", "-", "-", "r", "-"},
     {{true, true, false}, {true, false, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
    {"pressed and let go between two frames", {"pr", "-"}, {{false, true, true}, {false, false, false}}},
    {"a move after a quick click", {"prm", "-"}, {{false, true, true}, {false, false, false}}},
    {"let go and pressed again", {"p", "rp", "r"}, {{true, true, false}, {true, false, false}, {false, false, true}}},
};

TEST(Input, DownAndUpCompareThisFrameWithThePreviousAndAQuickPressStillCounts) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Input keys, pointer;
        bool held = false;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE(f);
            bool pressed = false, released = false;
            for (char step : c.frames[f]) {
                if (step == 'p') keys.PressKey("S");
                if (step == 'r') keys.ReleaseKey("S");
                // The window reports the button once per frame, with what happened since.
                if (step == 'p') held = pressed = true;
                if (step == 'r') { held = false; released = true; }
            }
            if (c.frames[f] != "-") pointer.SetPointer({4, 4}, held, pressed, released);
            EXPECT_EQ(Key(keys), c.expected[f]);
            EXPECT_EQ(Button(pointer), c.expected[f]);
            keys.EndFrame();
            pointer.EndFrame();
        }
    }
}

TEST(Input, APressAndAReleaseReportedOneByOneInOneFrameAreATap) {
    Input in; // as a script reports "down" and "up" in the same frame
    in.SetPointer({1, 1}, true, true, false);
    in.SetPointer({1, 1}, false, false, true);
    EXPECT_EQ(Button(in), (Seen{false, true, true}));
    in.EndFrame();
    EXPECT_EQ(Button(in), (Seen{false, false, false}));
}

} // namespace
