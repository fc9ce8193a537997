// Layout groups place their children's rectangles: rows, columns and grids with
// padding, spacing and alignment; inactive children take no place.
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "UiFixture.h"

using namespace uitest;
using platform::GameObject;
using platform::ScreenRect;

namespace {

// A 1080 x 1920 screen (canvas units are pixels); a 600 x 400 panel centred at
// (540, 960): x 240..840, y 760..1160.
struct Panel {
    // Declared first because the panel and the children below are objects in this world's scene.
    testsupport::TestWorld world;
    GameObject* panel = nullptr;
    std::vector<GameObject*> children;

    // Makes one child per size, in order, so an index into sizes is also the child's index. No
    // layout group is added here; each test adds the one it checks.
    explicit Panel(std::vector<glm::vec2> sizes) {
        GameObject* canvas = AddCanvas(world.scene(), "Canvas");
        panel = AddWidget(world.scene(), "Panel", *canvas, {.size = {600, 400}});
        for (std::size_t i = 0; i < sizes.size(); ++i)
            children.push_back(AddWidget(world.scene(), "Child " + std::to_string(i), *panel,
                                         {.position = {999, 999}, .size = sizes[i]})); // anchored offsets are ignored
    }
    // Worked out anew at each call, so it shows the layout as it is now. The result is
    // dereferenced without a check: the child must have a rectangle.
    ScreenRect Rect(std::size_t i) const { return *platform::WidgetScreenRect(*children[i]); }
};

// Screen y grows upwards, so min is the lower-left corner and max the upper-right.
void ExpectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_FLOAT_EQ(r.min.x, min.x);
    EXPECT_FLOAT_EQ(r.min.y, min.y);
    EXPECT_FLOAT_EQ(r.max.x, max.x);
    EXPECT_FLOAT_EQ(r.max.y, max.y);
}

} // namespace

// The inner area is 540 x 360 and the children with their gap take 100 + 10 + 50 = 160. Centred,
// the row starts at 260 + (540 - 160) / 2 = 450; to the right, at 800 - 160 = 640. Expanded, each
// child gets (540 - 10) / 2 = 265 of the width and the full 360 of the height.
TEST(UiLayoutGroup, ARowPlacesChildrenLeftToRightAlignedInsideThePadding) {
    struct Case {
        const char* name;
        const char* alignment;
        bool expandWidth, expandHeight;
        std::vector<ScreenRect> expected;
    };
    // Padding: left 20, right 40, top 10, bottom 30 -> inner x 260..800, y 790..1150.
    const Case cases[] = {
        {"upper-left", "upper-left", false, false, {{{260, 1050}, {360, 1150}}, {{370, 1100}, {420, 1150}}}},
        {"middle-center", "middle-center", false, false, {{{450, 920}, {550, 1020}}, {{560, 945}, {610, 995}}}},
        {"lower-right", "lower-right", false, false, {{{640, 790}, {740, 890}}, {{750, 790}, {800, 840}}}},
        {"shared width, full height", "upper-left", true, true, {{{260, 790}, {525, 1150}}, {{535, 790}, {800, 1150}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel p({{100, 100}, {50, 50}});
        // The group's fields are set after it was added and no frame is run, so reading a
        // rectangle must already reflect them.
        auto* row = p.panel->AddComponent<platform::HorizontalLayoutGroup>();
        row->padding = {20, 40, 10, 30};
        row->spacing = 10;
        row->childAlignment = c.alignment;
        row->childForceExpandWidth = c.expandWidth;
        row->childForceExpandHeight = c.expandHeight;
        for (std::size_t i = 0; i < c.expected.size(); ++i) ExpectRect(p.Rect(i), c.expected[i].min, c.expected[i].max);
    }
}

// Padding is left, right, top, bottom: the inner top is 1160 - 20 = 1140 and the centre line x
// 540. The third child's top is then 1040 - 5 = 1035.
TEST(UiLayoutGroup, AColumnRunsTopDownAndSkipsInactiveChildren) {
    Panel p({{100, 100}, {80, 60}, {50, 50}});
    auto* column = p.panel->AddComponent<platform::VerticalLayoutGroup>();
    column->padding = {10, 10, 20, 0};
    column->spacing = 5;
    column->childAlignment = "upper-center";
    p.children[1]->SetActive(false);
    ExpectRect(p.Rect(0), {490, 1040}, {590, 1140});
    ExpectRect(p.Rect(2), {515, 985}, {565, 1035}); // right under the first: the inactive one takes no place
    // Width is the widest active child plus padding, 100 + 20. Height is 100 + 5 + 50 + 20; the
    // inactive child adds neither its size nor a second gap.
    EXPECT_EQ(column->PreferredSize(*p.panel), glm::vec2(120, 175));

    p.children[1]->SetActive(true); // arranged at once, no frame needed
    ExpectRect(p.Rect(1), {500, 975}, {580, 1035});
    // Pushed down by 65, the returning child's height of 60 and one more gap of 5.
    ExpectRect(p.Rect(2), {515, 920}, {565, 970});
}

// The group must not overwrite a child's own scale and local offset, or animations on it would be
// lost. The slot keeps the unscaled size: its centre moves 10 right to (300, 1110), and half of
// 100 leaves 25 on either side.
TEST(UiLayoutGroup, AChildKeepsItsPivotOffsetAndScaleInsideItsSlot) {
    Panel p({{100, 100}});
    p.panel->AddComponent<platform::HorizontalLayoutGroup>();
    p.children[0]->transform().localScale = glm::vec3(0.5f); // a pop-in tween halfway
    p.children[0]->transform().localPosition = {10, 0, 0};
    ExpectRect(p.Rect(0), {275, 1085}, {325, 1135}); // slot x 240..340, y 1060..1160, centre (290, 1110)
}

// A cell's neighbour is 110 to the right or 100 down. Five cells need 5 * 100 + 4 * 10 = 540 of
// the 600; a sixth would need 650. With two rows filled column by column, the fifth child opens
// the third column at 240 + 220 = 460.
TEST(UiLayoutGroup, AGridFillsRowsOrColumnsUnderItsConstraint) {
    struct Case {
        const char* name;
        const char* constraint;
        int count;
        const char* startAxis;
        std::vector<glm::vec2> mins; // lower-left corners of children 0..4
    };
    // Cells 100 x 80, spacing 10 x 20, padding 0: from the panel's upper-left (240, 1160).
    const Case cases[] = {
        {"flexible: five fit in 600", "flexible", 0, "horizontal",
         {{240, 1080}, {350, 1080}, {460, 1080}, {570, 1080}, {680, 1080}}},
        {"two columns, rows first", "fixed-column-count", 2, "horizontal",
         {{240, 1080}, {350, 1080}, {240, 980}, {350, 980}, {240, 880}}},
        {"two rows, columns first", "fixed-row-count", 2, "vertical",
         {{240, 1080}, {240, 980}, {350, 1080}, {350, 980}, {460, 1080}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel p(std::vector<glm::vec2>(5, glm::vec2(10, 10))); // cells, not child sizes, count
        auto* grid = p.panel->AddComponent<platform::GridLayoutGroup>();
        grid->cellSize = {100, 80};
        grid->spacing = {10, 20};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startAxis = c.startAxis;
        // Adding the cell size to each corner also checks that the 10 x 10 children were stretched
        // to 100 x 80.
        for (std::size_t i = 0; i < c.mins.size(); ++i) ExpectRect(p.Rect(i), c.mins[i], c.mins[i] + glm::vec2(100, 80));
    }
}
