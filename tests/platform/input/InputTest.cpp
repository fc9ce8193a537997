#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

} // namespace
