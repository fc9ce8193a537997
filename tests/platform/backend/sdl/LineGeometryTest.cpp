// The band a line renderer is drawn as.
#include <gtest/gtest.h>

#include "platform/backend/sdl/LineGeometry.h"

using platform::sdl::BuildRibbon;

TEST(SdlLineGeometry, ABandFacesTheCameraTapersAndTilesAlongItsLength) {
    // Along x, seen from -z: the band spreads in y.
    const auto quads = BuildRibbon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.2f, 0.1f, {0, 0, 1}, {0.25f, 0.0f});
    ASSERT_EQ(quads.size(), 2u);
    auto width = [](const auto& quad, int a, int b) { return glm::distance(quad[a].position, quad[b].position); };
    EXPECT_NEAR(width(quads[0], 0, 3), 0.2f, 1e-5f);   // start
    EXPECT_NEAR(width(quads[0], 1, 2), 0.15f, 1e-5f);  // middle
    EXPECT_NEAR(width(quads[1], 1, 2), 0.1f, 1e-5f);   // end
    for (const auto& q : quads)
        for (const auto& c : q) EXPECT_NEAR(c.position.z, 0.0f, 1e-6f);
    // One tile per start width, shifted by the offset; v across.
    EXPECT_NEAR(quads[0][0].uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(quads[0][1].uv.x, 5.25f, 1e-5f);
    EXPECT_NEAR(quads[1][1].uv.x, 10.25f, 1e-5f);
    EXPECT_EQ(quads[0][0].uv.y, 0.0f);
    EXPECT_EQ(quads[0][3].uv.y, 1.0f);
}

TEST(SdlLineGeometry, AJointKeepsTheWidthOfBothSegments) {
    // A right angle: the mitre reaches sqrt(2) times half the width from the corner.
    const auto quads = BuildRibbon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.2f, 0.2f, {0, 0, 1}, {0, 0});
    ASSERT_EQ(quads.size(), 2u);
    const glm::vec3 corner(1, 0, 0);
    EXPECT_NEAR(glm::distance(quads[0][1].position, corner), 0.1f * std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(quads[0][1].position, quads[1][0].position); // the segments meet
}

TEST(SdlLineGeometry, RepeatedPointsAreSkippedAndOneDistinctPointDrawsNothing) {
    EXPECT_EQ(BuildRibbon({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 0.1f, 0.1f, {0, 0, 1}, {0, 0}).size(), 1u);
    EXPECT_TRUE(BuildRibbon({{2, 2, 2}, {2, 2, 2}}, 0.1f, 0.1f, {0, 0, 1}, {0, 0}).empty());
    EXPECT_TRUE(BuildRibbon({}, 0.1f, 0.1f, {0, 0, 1}, {0, 0}).empty());
}
