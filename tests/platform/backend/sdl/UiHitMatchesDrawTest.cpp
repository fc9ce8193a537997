// What the window draws of the interface is exactly what a pointer can hit: both
// come from one walk of the widget tree.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/backend/sdl/UiDrawList.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

// 1080 x 1920 screen: canvas units are pixels, the canvas centre is (540, 960).
struct Board {
    Scene scene;
    GameObject* canvas = nullptr;

    Board() {
        scene.input.SetScreenSize({1080, 1920});
        canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    GameObject* Widget(const char* name, GameObject& parent, glm::vec2 position, glm::vec2 size, bool image = true) {
        GameObject* o = scene.CreateGameObject(name, &parent.transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        if (image) o->AddComponent<Image>();
        return o;
    }
    // A bar whose content holds one entry inside the viewport and one far outside it.
    ScrollView* Bar() {
        GameObject* bar = Widget("Bar", *canvas, {0, -700}, {1000, 200});
        auto* scroll = bar->AddComponent<ScrollView>();
        GameObject* content = Widget("Content", *bar, {0, 0}, {3000, 200}, false);
        scroll->content = content->GetComponent<RectTransform>();
        Widget("Near entry", *content, {0, 0}, {150, 150});
        Widget("Far entry", *content, {900, 0}, {150, 150});
        return scroll;
    }

    std::set<std::string> Hit(glm::vec2 p) const {
        std::set<std::string> names;
        for (const RaycastResult& r : EventSystem::Current(scene)->RaycastAll(p)) names.insert(r.gameObject->name);
        return names;
    }
    // Drawn items whose visible part (rectangle inside its clip) covers the point.
    std::set<std::string> DrawnAt(glm::vec2 p) const {
        std::set<std::string> names;
        for (const sdl::UiItem& item : sdl::CollectUi(scene)) {
            const ScreenRect visible = item.clip ? item.rect.Intersect(*item.clip) : item.rect;
            if (visible.Contains(p)) names.insert(item.object->name);
        }
        return names;
    }
    std::set<std::string> Drawn() const {
        std::set<std::string> names;
        for (const sdl::UiItem& item : sdl::CollectUi(scene)) names.insert(item.object->name);
        return names;
    }
    // Every 20 pixels over the screen, the hits are the drawn items there.
    void ExpectHitsMatchDrawing() const {
        for (float x = 10; x < 1080; x += 20)
            for (float y = 10; y < 1920; y += 20) {
                ASSERT_EQ(Hit({x, y}), DrawnAt({x, y})) << "at " << x << ", " << y;
            }
    }
};

} // namespace

TEST(UiHitMatchesDraw, ADisabledInnerCanvasHidesItsWidgetsFromBoth) {
    Board b;
    GameObject* popup = b.Widget("Popup", *b.canvas, {0, 300}, {600, 400}, false);
    auto* inner = popup->AddComponent<Canvas>();
    b.Widget("Popup button", *popup, {0, 0}, {200, 100});
    b.Widget("Under popup", *b.canvas, {0, -300}, {200, 100});
    b.ExpectHitsMatchDrawing();
    EXPECT_EQ(b.Hit({540, 1260}), std::set<std::string>{"Popup button"});

    inner->SetEnabled(false);
    EXPECT_EQ(b.Drawn(), std::set<std::string>{"Under popup"});
    EXPECT_TRUE(b.Hit({540, 1260}).empty());
    b.ExpectHitsMatchDrawing();
}

TEST(UiHitMatchesDraw, OnlyAnEnabledScrollViewClipsAndItClipsBoth) {
    Board b;
    ScrollView* scroll = b.Bar();
    // The bar spans x 40..1040, y 160..360. Scrolled 600 units left, the far entry
    // lies at x 765..915, inside the bar, and the other one at x -135..15, outside it.
    scroll->content->anchoredPosition.x = -600;
    const glm::vec2 onNearEntry{10, 260}; // left of the bar, where that entry pokes out
    const glm::vec2 onFarEntry{840, 260};

    EXPECT_EQ(b.Hit(onFarEntry), (std::set<std::string>{"Far entry", "Bar"}));
    EXPECT_TRUE(b.Hit(onNearEntry).empty()); // outside the viewport: clipped
    b.ExpectHitsMatchDrawing();

    scroll->SetEnabled(false);
    EXPECT_EQ(b.Hit(onNearEntry), std::set<std::string>{"Near entry"});
    b.ExpectHitsMatchDrawing();
}
