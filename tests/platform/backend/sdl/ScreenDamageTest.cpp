// What a frame must draw again over the picture it kept: where things changed, came
// or went, and where overlapping things swapped places.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/backend/sdl/ScreenDamage.h"

using platform::sdl::PixelRect;
using platform::sdl::ScreenDamage;

namespace {

// Frames are described as lists of things and fed to a ScreenDamage, which compares each frame
// with the one before and returns the rectangles to redraw. The first test expects exact
// rectangles for one kind of change at a time, and the second checks that many changes are merged
// into few rectangles without losing a pixel. Rectangles include min and exclude max.
const PixelRect kScreen{{0, 0}, {100, 200}};
// The values are all equal on purpose: only the distinct addresses tell the things apart.
const int a = 0, b = 0, c = 0; // identities: their addresses

struct Thing {
    const void* identity;
    std::uint64_t look;
    PixelRect bounds;
    std::vector<PixelRect> pieces = {};
};

// The order is the drawing order. The first and third entries share the area from (15,15) to
// (20,20), and the second touches neither.
const std::vector<Thing> kFirst = {
    {&a, 1, {{10, 10}, {20, 20}}},
    {&b, 2, {{50, 50}, {70, 60}}},
    {&c, 3, {{15, 15}, {30, 30}}}, // overlaps a
};

// The damage object remembers the previous frame, so successive frames must go through the same
// one. Things have to be added in drawing order, because a change of order between overlapping
// things is itself damage.
std::vector<PixelRect> Frame(ScreenDamage& damage, const std::vector<Thing>& things, bool everything = false) {
    damage.Begin();
    for (const Thing& t : things) damage.Add(t.identity, t.look, t.bounds, t.pieces);
    return damage.Finish(kScreen, everything);
}

} // namespace

TEST(ScreenDamage, DamagesWhatChangedCameOrWentAndWhatSwappedPlaces) {
    // In the drawing order case &a goes from first to last. It passes &c, which it overlaps, so
    // its bounds are redrawn, while passing &b costs nothing. In the slanted case the second piece
    // reaches x 90 but is cut to the bounds at 80.
    const struct {
        const char* what;
        std::vector<Thing> second;
        bool everything;
        std::vector<PixelRect> damage;
    } cases[] = {
        {"nothing changes", kFirst, false, {}},
        {"a look changes", {kFirst[0], {&b, 9, kFirst[1].bounds}, kFirst[2]}, false, {kFirst[1].bounds}},
        {"a thing moves: where it was and where it is",
         {kFirst[0], {&b, 2, {{50, 100}, {70, 110}}}, kFirst[2]}, false, {{{50, 50}, {70, 60}}, {{50, 100}, {70, 110}}}},
        {"a thing goes", {kFirst[0], kFirst[2]}, false, {kFirst[1].bounds}},
        {"a thing comes, partly off screen", {kFirst[0], kFirst[1], kFirst[2], {&kScreen, 4, {{90, 190}, {120, 230}}}},
         false, {{{90, 190}, {100, 200}}}},
        {"a thing moves past an overlapping one in the drawing order", {kFirst[1], kFirst[2], kFirst[0]}, false,
         {kFirst[0].bounds}},
        {"the same name twice is two things", {kFirst[0], kFirst[1], kFirst[2], {&a, 1, {{80, 0}, {90, 10}}}}, false,
         {{{80, 0}, {90, 10}}}},
        {"a slanted band comes: the pieces that cover it, inside its bounds",
         {kFirst[0], kFirst[1], kFirst[2], {&kScreen, 4, {{40, 100}, {80, 140}}, {{{40, 100}, {55, 120}}, {{60, 120}, {90, 140}}}}},
         false, {{{40, 100}, {55, 120}}, {{60, 120}, {80, 140}}}},
        {"everything", kFirst, true, {kScreen}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        ScreenDamage damage;
        // Each case starts with a fresh object, whose first frame must damage the whole screen.
        // Only the second frame tests the change.
        EXPECT_EQ(Frame(damage, kFirst), std::vector<PixelRect>{kScreen}) << "no picture kept yet";
        EXPECT_EQ(Frame(damage, t.second, t.everything), t.damage);
    }
}

TEST(ScreenDamage, KeepsFewRectanglesThatCoverAllTheDamage) {
    ScreenDamage damage;
    std::vector<Thing> first, second;
    static int names[10];
    for (int i = 0; i < 10; ++i) {
        // Ten small things apart from one another, every one changing.
        first.push_back({&names[i], 1, {{i * 10, i * 20}, {i * 10 + 5, i * 20 + 5}}});
        second.push_back({&names[i], 2, first.back().bounds});
    }
    // This must follow the loop, which fills in the old bounds. The second thing leaves
    // (10,20)-(15,25) and now covers (0,0)-(5,5), where the first one lies.
    second[1].bounds = {{0, 0}, {8, 30}}; // moved, now overlapping the first thing
    Frame(damage, first);
    const std::vector<PixelRect> rects = Frame(damage, second);
    EXPECT_LE(rects.size(), ScreenDamage::kMaxRects);
    std::vector<PixelRect> damaged;
    // The other things stay in place, so the old bounds of all ten plus the one new position make
    // up the whole damage, eleven rectangles.
    for (const Thing& t : first) damaged.push_back(t.bounds);
    damaged.push_back(second[1].bounds);
    for (const PixelRect& d : damaged) {
        // Every pixel of it in some rectangle.
        for (int y = d.min.y; y < d.max.y; ++y)
            for (int x = d.min.x; x < d.max.x; ++x) {
                bool covered = false;
                // A rectangle one pixel wide and high stands for the pixel, so meeting it means
                // covering it.
                for (const PixelRect& r : rects) covered |= r.Meets({{x, y}, {x + 1, y + 1}});
                ASSERT_TRUE(covered) << x << ", " << y;
            }
    }
}
