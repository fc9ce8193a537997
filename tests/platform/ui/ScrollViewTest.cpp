#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "UiFixture.h"

using namespace uitest;
using platform::GameObject;
using platform::ScrollMovement;
using testsupport::TestWorld;

namespace {

// A 600-wide bar (x 240..840, y 100..300 on the 1080 x 1920 screen) over 1800 units of
// content: the content's x runs from 0 (start) to -1200 (end).
struct Bar {
    TestWorld world;
    platform::ScrollView* scroll = nullptr;
    platform::RectTransform* content = nullptr;

    explicit Bar(ScrollMovement movement) {
        platform::Scene& scene = world.scene();
        GameObject* canvas = AddCanvas(scene, "Canvas");
        GameObject* bar = AddWidget(scene, "Bar", *canvas,
                                    {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                     .position = {0, 100}, .size = {600, 200}});
        bar->AddComponent<platform::Image>();
        scroll = bar->AddComponent<platform::ScrollView>();
        scroll->movement = movement;
        GameObject* contentObject = AddWidget(
            scene, "Content", *bar, {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {1800, 0}});
        content = contentObject->GetComponent<platform::RectTransform>();
        scroll->content = content;
        world.Frames(1);
    }

    float x() const { return content->anchoredPosition.x; }

    // Press at `from`, move by `dx` in `frames` equal steps, hold still for `rest`
    // frames, release.
    void Drag(float dx, int frames, int rest = 0, glm::vec2 from = {500, 200}) {
        Down(world, from);
        for (int i = 1; i <= frames; ++i) Move(world, from + glm::vec2(dx * static_cast<float>(i) / frames, 0));
        for (int i = 0; i < rest; ++i) Move(world, from + glm::vec2(dx, 0));
        Up(world, from + glm::vec2(dx, 0));
    }
};

TEST(UiScrollView, AFlickGlidesOnAndSlowsToAStopWhileAHeldFingerDoesNot) {
    struct Case {
        const char* name;
        int rest;    // frames the finger holds still before it lets go
        bool glides;
    };
    for (const Case c : {Case{"flick", 0, true}, Case{"held still, then lifted", 30, false}}) {
        SCOPED_TRACE(c.name);
        Bar bar(ScrollMovement::Elastic);
        bar.Drag(-200, 4, c.rest); // 50 pixels a frame: 3000 a second
        const float released = bar.x();
        bar.world.Frames(1);
        if (c.glides) {
            EXPECT_LT(bar.x(), released);
            EXPECT_LT(bar.scroll->velocity(), 0.0f);
        } else {
            EXPECT_FLOAT_EQ(bar.x(), released);
        }
        bar.world.Seconds(4);
        EXPECT_EQ(bar.scroll->velocity(), 0.0f);
        const float rested = bar.x();
        bar.world.Frames(5);
        EXPECT_FLOAT_EQ(bar.x(), rested);
        EXPECT_GE(rested, -1200.0f); // a glide never leaves the content past its end
        if (c.glides) {
            EXPECT_LT(rested, released - 100.0f);
        } else {
            EXPECT_FLOAT_EQ(rested, released);
        }
    }
}

TEST(UiScrollView, PastAnEndItStretchesAndSpringsBackOrStops) {
    struct Case {
        const char* name;
        ScrollMovement movement;
        float dx;
        float end;
    };
    const Case cases[] = {
        {"elastic, pulled past the start", ScrollMovement::Elastic, 300, 0},
        {"elastic, pulled past the end", ScrollMovement::Elastic, -1500, -1200},
        {"clamped, pulled past the start", ScrollMovement::Clamped, 300, 0},
        {"clamped, flicked into the end", ScrollMovement::Clamped, -1100, -1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar bar(c.movement);
        const glm::vec2 from{500, 200};
        Down(bar.world, from);
        for (int i = 1; i <= 4; ++i) Move(bar.world, from + glm::vec2(c.dx * static_cast<float>(i) / 4, 0));
        const float pulled = bar.x();
        if (c.movement == ScrollMovement::Elastic) {
            // Out past the end, but by less than the finger went past it.
            EXPECT_GT(std::fabs(pulled - c.end), 10.0f);
            EXPECT_LT(std::fabs(pulled - c.end), std::fabs(c.dx - c.end) * 0.5f);
        } else if (std::fabs(c.dx) > std::fabs(c.end)) {
            EXPECT_FLOAT_EQ(pulled, c.end);
        }
        Up(bar.world, from + glm::vec2(c.dx, 0));
        bar.world.Seconds(1.5f);
        EXPECT_NEAR(bar.x(), c.end, 1e-3f);
        EXPECT_EQ(bar.scroll->velocity(), 0.0f);
        EXPECT_FLOAT_EQ(bar.scroll->horizontalNormalizedPosition, c.end == 0 ? 0.0f : 1.0f);
    }
}

TEST(UiScrollView, ContentInALayoutGroupIsAsWideAsItsEntriesAndScrollsToTheLast) {
    Bar bar(ScrollMovement::Clamped);
    platform::GameObject& content = bar.content->gameObject();
    content.AddComponent<platform::HorizontalLayoutGroup>()->spacing = 20;
    for (int i = 0; i < 5; ++i)
        AddWidget(bar.world.scene(), "Entry" + std::to_string(i), content, {.size = {200, 200}})
            ->AddComponent<platform::Image>();
    bar.world.Frames(1);
    EXPECT_FLOAT_EQ(bar.content->sizeDelta.x, 5 * 200 + 4 * 20);
    bar.Drag(-2000, 4);
    bar.world.Seconds(1);
    EXPECT_FLOAT_EQ(bar.x(), 600.0f - 1080.0f); // the last entry at the bar's right end

    // One entry switched off (its item placed): the row closes up, the content shrinks.
    content.transform().children()[4]->gameObject().SetActive(false);
    bar.world.Seconds(1);
    EXPECT_FLOAT_EQ(bar.content->sizeDelta.x, 4 * 200 + 3 * 20);
    EXPECT_FLOAT_EQ(bar.x(), 600.0f - 860.0f);

    // A short row still spans the bar, so the group's alignment places it; no scrolling.
    for (int i = 1; i < 4; ++i) content.transform().children()[i]->gameObject().SetActive(false);
    bar.world.Seconds(1);
    EXPECT_FLOAT_EQ(bar.content->sizeDelta.x, 600.0f);
    EXPECT_FLOAT_EQ(bar.x(), 0.0f);
}

// Hands on only the begin and the moves of its drags, as a bar entry does.
class HandsOnBeginAndMoves final : public platform::Component, public platform::IBeginDragHandler,
                                   public platform::IDragHandler {
public:
    REFLECT(HandsOnBeginAndMoves)
    platform::ScrollView* bar = nullptr;
    void OnBeginDrag(platform::PointerEventData& e) override { bar->OnBeginDrag(e); }
    void OnDrag(platform::PointerEventData& e) override { bar->OnDrag(e); }
};

TEST(UiScrollView, ADragHandedOnWithoutItsEndStillEndsWhenTheFingerLifts) {
    Bar bar(ScrollMovement::Elastic);
    platform::GameObject* entry = AddWidget(bar.world.scene(), "Entry", bar.content->gameObject(),
                                            {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                             .size = {200, 200}});
    entry->AddComponent<platform::Image>();
    entry->AddComponent<HandsOnBeginAndMoves>()->bar = bar.scroll;
    bar.world.Frames(1);
    bar.Drag(300, 4, 10, {300, 200}); // on the entry, past the start, then let go
    ASSERT_GT(bar.x(), 10.0f);
    bar.world.Seconds(1.5f);
    EXPECT_FALSE(bar.scroll->dragging());
    EXPECT_NEAR(bar.x(), 0.0f, 1e-3f); // sprung back
}

} // namespace
