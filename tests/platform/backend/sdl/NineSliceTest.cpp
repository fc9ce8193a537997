// Sliced pictures keep their corners; fitted pictures keep their proportions.
#include <gtest/gtest.h>

#include "platform/backend/sdl/NineSlice.h"

using platform::ScreenRect;
using platform::sdl::FitAspect;
using platform::sdl::NineSlice;

TEST(SdlNineSlice, CornersKeepTheirSizeAndTheMiddleStretches) {
    // A 64-pixel picture with 16-pixel edges over a 300 x 100 rectangle, corners 20 pixels on screen.
    const auto parts = NineSlice({{0, 0}, {300, 100}}, glm::vec4(20), glm::vec4(16), {64, 64});
    ASSERT_EQ(parts.size(), 9u);
    EXPECT_EQ(parts[0].rect.min, glm::vec2(0, 0));
    EXPECT_EQ(parts[0].rect.max, glm::vec2(20, 20));   // lower-left corner
    EXPECT_EQ(parts[0].uvMax, glm::vec2(0.25f, 0.25f)); // its 16 picture pixels
    EXPECT_EQ(parts[4].rect.min, glm::vec2(20, 20));    // the middle
    EXPECT_EQ(parts[4].rect.max, glm::vec2(280, 80));
    EXPECT_EQ(parts[4].uvMin, glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(parts[4].uvMax, glm::vec2(0.75f, 0.75f));
    EXPECT_EQ(parts[8].rect.max, glm::vec2(300, 100));  // upper-right corner
    EXPECT_EQ(parts[8].uvMax, glm::vec2(1.0f, 1.0f));
}

TEST(SdlNineSlice, SmallRectanglesShrinkTheBordersAndDropEmptyParts) {
    // 30 pixels high with 20-pixel edges top and bottom: each gets 15, no middle row.
    const auto parts = NineSlice({{10, 10}, {110, 40}}, glm::vec4(20), glm::vec4(16), {64, 64});
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(parts[0].rect.max, glm::vec2(30, 25));
    EXPECT_EQ(parts[3].rect.min, glm::vec2(10, 25)); // the upper row starts where the lower ends
    // No border at all: one part, the whole picture.
    const auto whole = NineSlice({{0, 0}, {50, 50}}, glm::vec4(0), glm::vec4(0), {8, 8});
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].uvMin, glm::vec2(0));
    EXPECT_EQ(whole[0].uvMax, glm::vec2(1));
}

TEST(SdlNineSlice, FittingKeepsTheAspectCentred) {
    const struct {
        ScreenRect rect;
        float aspect;
        ScreenRect expected;
    } cases[] = {
        {{{0, 0}, {200, 100}}, 1.0f, {{50, 0}, {150, 100}}},    // square in a wide rectangle
        {{{0, 0}, {100, 200}}, 2.0f, {{0, 75}, {100, 125}}},    // wide in a tall one
        {{{0, 0}, {100, 100}}, 0.0f, {{0, 0}, {100, 100}}},     // no aspect: unchanged
    };
    for (const auto& c : cases) {
        const ScreenRect r = FitAspect(c.rect, c.aspect);
        EXPECT_EQ(r.min, c.expected.min);
        EXPECT_EQ(r.max, c.expected.max);
    }
}
