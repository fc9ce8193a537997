#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "UiFixture.h"

using namespace uitest;
using platform::ScreenRect;

namespace {

// A 540 x 960 screen: the 1080 x 1920 canvas is drawn at half size.
constexpr glm::vec2 kScreen{540.0f, 960.0f};

struct LayoutCase {
    const char* name;
    std::optional<RectLayout> parent; // else the widget sits on the canvas
    RectLayout widget;
    ScreenRect expected;
};

const LayoutCase kCases[] = {
    {"centre anchors, moved by the anchored position", {}, {.position = {100, 50}, .size = {200, 100}},
     {{270, 480}, {370, 530}}},
    {"bottom-left anchor and pivot", {}, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {10, 20}},
     {{5, 10}, {55, 60}}},
    {"top-right anchor and pivot", {}, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-10, -10}},
     {{485, 905}, {535, 955}}},
    {"stretched along the bottom with margins", {},
     {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {-40, 200}},
     {{10, 0}, {530, 100}}},
    {"own scale grows the rect around its pivot", {}, {.pivot = {0, 0}, .scale = {2, 2}}, {{270, 480}, {370, 580}}},
    {"local position adds to the anchored position", {}, {.position = {100, 0}, .localPosition = {-20, 10}},
     {{285, 460}, {335, 510}}},
    {"stretched inside a parent", RectLayout{.size = {400, 400}}, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -40}},
     {{180, 390}, {360, 570}}},
    {"a scaled parent scales the child's size and offsets",
     RectLayout{.size = {400, 400}, .scale = {0.5f, 0.5f}},
     {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-20, 0}},
     {{290, 505}, {315, 530}}},
};

TEST(UiLayout, RectsFollowAnchorsPivotSizeAndScale) {
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld world;
        world.scene().input.SetScreenSize(kScreen);
        platform::GameObject* canvas = AddCanvas(world.scene(), "Canvas");
        platform::GameObject* parent = c.parent ? AddWidget(world.scene(), "Parent", *canvas, *c.parent) : canvas;
        platform::GameObject* widget = AddWidget(world.scene(), "Widget", *parent, c.widget);

        const auto rect = platform::WidgetScreenRect(*widget);
        ASSERT_TRUE(rect.has_value());
        EXPECT_FLOAT_EQ(rect->min.x, c.expected.min.x);
        EXPECT_FLOAT_EQ(rect->min.y, c.expected.min.y);
        EXPECT_FLOAT_EQ(rect->max.x, c.expected.max.x);
        EXPECT_FLOAT_EQ(rect->max.y, c.expected.max.y);
    }
}

TEST(UiLayout, CanvasMatchesScreenWidthOrWideScreenHeightAndMapsPointsBothWays) {
    testsupport::TestWorld world;
    platform::Scene& scene = world.scene();
    scene.input.SetScreenSize(kScreen);
    platform::GameObject* canvasObject = AddCanvas(scene, "Canvas");
    auto* canvas = canvasObject->GetComponent<platform::Canvas>();
    platform::GameObject* widget = AddWidget(scene, "Widget", *canvasObject, {.position = {100, 50}});

    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    const glm::vec2 centre = *platform::WidgetScreenCenter(*widget);
    EXPECT_EQ(centre, glm::vec2(320, 505));
    EXPECT_EQ(canvas->ScreenToCanvasPoint(centre), glm::vec2(100, 50)); // from the canvas centre
    EXPECT_EQ(canvas->CanvasToScreenPoint(glm::vec2(100, 50)), centre);

    // A taller phone keeps the width and gets more canvas height.
    scene.input.SetScreenSize({1080, 2340});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(canvas->size(), glm::vec2(1080, 2340));
    // A wide window keeps the height: the portrait layout stays whole, with room at its sides.
    scene.input.SetScreenSize({1920, 1080});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5625f);
    EXPECT_FLOAT_EQ(canvas->size().y, 1920.0f);
    EXPECT_NEAR(canvas->size().x, 3413.33f, 0.01f);

    EXPECT_FALSE(platform::WidgetScreenCenter(*scene.CreateGameObject("World object")).has_value());
}

// A pointer hits a turned widget where it shows, not where it would lie unturned.
TEST(UiLayout, TurnedWidgetsSpinAboutTheirPivotAndCarryTheirChildren) {
    testsupport::TestWorld world;
    platform::Scene& scene = world.scene();
    scene.input.SetScreenSize(kScreen);
    platform::GameObject* canvas = AddCanvas(scene, "Canvas");
    auto hits = [&](glm::vec2 p) {
        std::vector<std::string> names;
        for (const auto& r : platform::EventSystem::Current(scene)->RaycastAll(p)) names.push_back(r.gameObject->name);
        return names;
    };
    using Names = std::vector<std::string>;
    // A bar 200 x 50 pixels from its left-middle pivot at (70, 280), turned a quarter
    // round: it stands up from there, x 45..95, y 280..480.
    platform::GameObject* bar = AddWidget(scene, "Bar", *canvas, {.pivot = {0, 0.5f}, .position = {-400, -400}, .size = {400, 100}});
    bar->AddComponent<platform::Image>();
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    // A knob at the bar's right end rides to its top.
    platform::GameObject* knob = AddWidget(scene, "Knob", *bar, {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .size = {80, 80}});
    knob->AddComponent<platform::Image>();
    world.Frames(1);

    EXPECT_EQ(hits({70, 400}), Names{"Bar"});
    EXPECT_TRUE(hits({200, 280}).empty()) << "where the bar would lie unturned";
    EXPECT_EQ(hits({70, 495}), Names{"Knob"});
    EXPECT_LT(glm::distance(*platform::WidgetScreenCenter(*knob), glm::vec2(70, 480)), 0.01f); // where a script taps it

    // Tilted 60 degrees about x, the bar shows half as tall: 12.5 pixels each side of y 280.
    bar->transform().SetLocalEulerAngles({60, 0, 0});
    EXPECT_EQ(hits({200, 290}), Names{"Bar"});
    EXPECT_TRUE(hits({200, 295}).empty());
    // Edge-on it covers nothing.
    bar->transform().SetLocalEulerAngles({90, 0, 0});
    EXPECT_TRUE(hits({200, 280}).empty());
}

} // namespace
