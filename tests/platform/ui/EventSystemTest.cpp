/*
 * Turns screen points and finger movements into hits, pointer events, clicks and scrolling, and
 * checks each result against worked-out coordinates. Raycast checks read hit names from the
 * scene's EventSystem; the pointer, button and scroll tests play presses, moves and releases into
 * a small fixture scene, then read a click count, an event journal or the content's position. Each
 * fixture holds its own TestWorld and runs one frame after building its widgets, before the first
 * press. A case that builds its own fixture therefore starts with no pointer state from another.
 * Screen y grows upwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

using namespace uitest;
using platform::GameObject;
using platform::PointerEventData;
using testsupport::TestWorld;

namespace {

// Keeps the order of the hits, so comparing the returned list checks both which objects are hit
// and which lies on top.
std::vector<std::string> NamesAt(const platform::EventSystem& events, glm::vec2 p) {
    std::vector<std::string> names;
    for (const auto& hit : events.RaycastAll(p)) names.push_back(hit.gameObject->name);
    return names;
}

TEST(UiRaycast, ListsDrawnTargetsTopmostFirstAndSkipsTheRest) {
    TestWorld world;
    platform::Scene& scene = world.scene();
    // The lookup gives null until the scene has a canvas, so the pointer used further down is
    // fetched after the canvases are made.
    EXPECT_EQ(platform::EventSystem::Current(scene), nullptr); // no canvas yet

    // Back, Panel and Button are created in drawing order, each over the one before, so the
    // expected hits list them in reverse.
    GameObject* hud = AddCanvas(scene, "Hud");
    AddWidget(scene, "Back", *hud, kStretch)->AddComponent<platform::Image>();
    GameObject* panel = AddWidget(scene, "Panel", *hud, {.size = {600, 600}});
    panel->AddComponent<platform::Image>();
    AddWidget(scene, "Button", *panel, {.size = {200, 100}})->AddComponent<platform::Image>();
    // Drawn after the button and over it, but none of these may be hit:
    GameObject* hidden = AddWidget(scene, "Hidden", *hud, {});
    hidden->AddComponent<platform::Image>();
    // This child is itself active and has an image; it must drop out because its parent is
    // switched off.
    AddWidget(scene, "Hidden child", *hidden, {})->AddComponent<platform::Image>();
    hidden->SetActive(false);
    AddWidget(scene, "No graphic", *hud, {});
    AddWidget(scene, "Label", *hud, {})->AddComponent<platform::Text>(); // texts are no targets by default
    AddWidget(scene, "Ghost", *hud, {})->AddComponent<platform::Image>()->raycastTarget = false;
    AddWidget(scene, "Switched off", *hud, {})->AddComponent<platform::Image>()->SetEnabled(false);
    // Created later, but sorted below the hud; a disabled canvas is not cast at all.
    GameObject* under = AddCanvas(scene, "Under", -1);
    AddWidget(scene, "Sky", *under, kStretch)->AddComponent<platform::Image>();
    GameObject* popup = AddCanvas(scene, "Popup", 5);
    AddWidget(scene, "Dialog", *popup, kStretch)->AddComponent<platform::Image>();
    // Sort order 5 puts Popup above the hud, so Dialog would head the list if its canvas were
    // still enabled.
    popup->GetComponent<platform::Canvas>()->SetEnabled(false);

    platform::EventSystem* events = platform::EventSystem::Current(scene);
    ASSERT_NE(events, nullptr);
    // The middle of the 1080 x 1920 screen lies on all four stretched or centred images. The point
    // (100, 100) used below is left of and under the panel (x 240..840, y 660..1260), which leaves
    // Back and Sky.
    const glm::vec2 middle{540, 960};
    EXPECT_EQ(NamesAt(*events, middle), (std::vector<std::string>{"Button", "Panel", "Back", "Sky"}));
    for (const auto& hit : events->RaycastAll(middle)) EXPECT_TRUE(hit.drawn) << hit.gameObject->name;
    EXPECT_EQ(NamesAt(*events, {100, 100}), (std::vector<std::string>{"Back", "Sky"}));
    EXPECT_TRUE(events->IsPointerOverUi({100, 100}));

    // Back goes by its object and Sky by its canvas, which empties the list at (100, 100). No
    // frame is stepped in between, so the raycast has to see both changes at once.
    scene.Find("Back")->SetActive(false);
    under->GetComponent<platform::Canvas>()->SetEnabled(false);
    EXPECT_FALSE(events->IsPointerOverUi({100, 100}));
    EXPECT_EQ(NamesAt(*events, middle), (std::vector<std::string>{"Button", "Panel"}));
}

// Records every pointer event it receives, in order.
class Probe final : public platform::Component,
                    public platform::IPointerDownHandler,
                    public platform::IPointerUpHandler,
                    public platform::IPointerClickHandler,
                    public platform::IPointerExitHandler,
                    public platform::IBeginDragHandler,
                    public platform::IDragHandler,
                    public platform::IEndDragHandler {
public:
    REFLECT(Probe)
    std::vector<std::string> journal;

    // Each handler appends one word and leaves the event data untouched, so a whole journal can be
    // compared in one go. There is no handler for a pointer entering, so that never shows up in
    // it.
    void OnPointerDown(PointerEventData&) override { journal.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { journal.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { journal.push_back("click"); }
    void OnPointerExit(PointerEventData&) override { journal.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { journal.push_back("begin"); }
    void OnDrag(PointerEventData&) override { journal.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { journal.push_back("end"); }
};

// A panel that handles every pointer event, holding a button (1080 x 1920 screen).
struct Board {
    // The button's centre, which is also the middle of the panel and of the screen. The next point
    // is on the panel, 140 pixels above the button's top edge; the last is outside both.
    static constexpr glm::vec2 kOnButton{540, 960};  // button: x 440..640, y 910..1010
    static constexpr glm::vec2 kOnPanel{540, 1150};  // panel: x 240..840, y 660..1260
    static constexpr glm::vec2 kOnNothing{100, 100};

    TestWorld world;
    // Plain pointers to components in the world's scene; they are good only as long as this
    // Board's world lives.
    Probe* panel = nullptr;
    platform::Button* button = nullptr;
    int clicks = 0;

    Board() {
        platform::Scene& scene = world.scene();
        GameObject* canvas = AddCanvas(scene, "Canvas");
        GameObject* panelObject = AddWidget(scene, "Panel", *canvas, {.size = {600, 600}});
        panelObject->AddComponent<platform::Image>();
        panel = panelObject->AddComponent<Probe>();
        GameObject* buttonObject = AddWidget(scene, "Button", *panelObject, {.size = {200, 100}});
        buttonObject->AddComponent<platform::Image>();
        button = buttonObject->AddComponent<platform::Button>();
        // The listener captures this Board's address, so a Board has to stay where it was built
        // and must not be copied or moved.
        button->onClick.Add(this, [this] { ++clicks; });
        world.Frames(1);
    }
};

// One pointer action: kind picks the fixture call that plays it, and at is the screen point passed
// to that call.
struct Step {
    enum Kind { Down, Move, Up, Tap } kind;
    glm::vec2 at;
};

// A row of the click table: the steps are played in order on a new Board, and clicks is the total
// expected after the last one.
struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    bool interactable;
    int clicks;
};

// A click needs press and release on the same button with less than a drag between them. The 9
// pixel move stays under the 10 pixel drag distance and still clicks; the move to the panel is 190
// pixels and does not.
TEST(UiButton, ClicksOnlyWhenPressedAndReleasedOnItWhileInteractable) {
    const glm::vec2 b = Board::kOnButton;
    const ClickCase cases[] = {
        {"down and up on it", {{Step::Down, b}, {Step::Up, b}}, true, 1},
        {"down and up in one frame", {{Step::Tap, b}}, true, 1},
        {"moved less than a drag on it", {{Step::Down, b}, {Step::Move, b + glm::vec2(9, 0)}, {Step::Up, b + glm::vec2(9, 0)}}, true, 1},
        {"released off it", {{Step::Down, b}, {Step::Move, Board::kOnPanel}, {Step::Up, Board::kOnPanel}}, true, 0},
        {"pressed off it, released on it", {{Step::Down, Board::kOnPanel}, {Step::Move, b}, {Step::Up, b}}, true, 0},
        {"not interactable", {{Step::Down, b}, {Step::Up, b}}, false, 0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Board for each case starts the count at 0 and leaves no held pointer behind from
        // the case before.
        Board board;
        board.button->interactable = c.interactable;
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Step::Down: Down(board.world, s.at); break;
                case Step::Move: Move(board.world, s.at); break;
                case Step::Up: Up(board.world, s.at); break;
                case Step::Tap: Tap(board.world, s.at); break;
            }
        }
        EXPECT_EQ(board.clicks, c.clicks);
    }
}

// The distance is measured in a straight line from the press: (6, 7) gives sqrt(85), about 9.2,
// and (6, 8) gives exactly 10, which is already enough. One move then delivers both the begin and
// the first drag.
TEST(UiPointer, DragBeginsTenPixelsFromThePressAndEndsTheClick) {
    Board board;
    const glm::vec2 b = Board::kOnButton;
    Down(board.world, b); // the button has no down handler: its parent, the panel, gets it
    Move(board.world, b + glm::vec2(6, 7)); // 9.2 pixels away
    EXPECT_EQ(board.panel->journal, std::vector<std::string>{"down"});
    Move(board.world, b + glm::vec2(6, 8)); // 10 pixels away
    EXPECT_EQ(board.panel->journal, (std::vector<std::string>{"down", "begin", "drag"}));
    // x 1000 is past the panel's right edge at 840. The panel gets an exit but keeps receiving the
    // drag, since the drag belongs to the object it began on and not to what lies under the
    // finger.
    Move(board.world, {1000, 960}); // off the panel, still held
    Move(board.world, b);           // back over the button
    Up(board.world, b);
    // After the first drag: leaving gives exit and drag, coming back gives drag, and the release
    // gives up, end and exit. That last exit comes although the finger was over the panel when it
    // lifted.
    EXPECT_EQ(board.panel->journal,
              (std::vector<std::string>{"down", "begin", "drag", "exit", "drag", "drag", "up", "end", "exit"}));
    // Press and release were both on the button, yet the drag in between has cancelled the click.
    EXPECT_EQ(board.clicks, 0);
}

// What a pointer can reach is settled at the press. Sliding a held finger onto the panel and the
// button gives neither drag nor click, and the release does not even bring the exit seen in the
// drag test.
TEST(UiPointer, PressOnNothingReachesNobody) {
    Board board;
    Down(board.world, Board::kOnNothing);
    Move(board.world, Board::kOnPanel);
    Move(board.world, Board::kOnButton);
    Up(board.world, Board::kOnButton);
    EXPECT_TRUE(board.panel->journal.empty());
    EXPECT_EQ(board.clicks, 0);
}

// Hands its drags on to the bar, as an item entry does.
class HandsDragToBar final : public platform::Component, public platform::IBeginDragHandler, public platform::IDragHandler {
public:
    REFLECT(HandsDragToBar)
    platform::ScrollView* bar = nullptr;
    // Sits on an entry, below the bar in the hierarchy, so it receives the drag before the bar's
    // own handlers would. The bar pointer is used without a check and must be set before the first
    // drag.
    void OnBeginDrag(PointerEventData& e) override { bar->OnBeginDrag(e); }
    void OnDrag(PointerEventData& e) override { bar->OnDrag(e); }
};

// A 600 x 200 bar at the bottom (x 240..840, y 100..300) whose content holds 200-wide
// entries side by side (1080 x 1920 screen).
struct Bar {
    TestWorld world;
    platform::ScrollView* scroll = nullptr;
    platform::RectTransform* content = nullptr;
    std::vector<GameObject*> entries;

    explicit Bar(float contentWidth) {
        platform::Scene& scene = world.scene();
        GameObject* canvas = AddCanvas(scene, "Canvas");
        // Anchor and pivot at the bottom centre: x is 540 plus or minus 300, and y runs from 100
        // up by 200.
        GameObject* bar = AddWidget(scene, "Bar", *canvas,
                                    {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                     .position = {0, 100}, .size = {600, 200}});
        bar->AddComponent<platform::Image>();
        scroll = bar->AddComponent<platform::ScrollView>();
        // Where the finger lets go is where it stays: no glide, no spring.
        scroll->movement = platform::ScrollMovement::Clamped;
        scroll->inertia = false;
        GameObject* viewport = AddWidget(scene, "Viewport", *bar, kStretch);
        // Anchored and pivoted at the viewport's left edge, so anchored x 0 shows the start and
        // scrolling onwards makes x negative. The height follows the viewport.
        GameObject* contentObject = AddWidget(
            scene, "Content", *viewport,
            {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {contentWidth, 0}});
        content = contentObject->GetComponent<platform::RectTransform>();
        scroll->viewport = viewport->GetComponent<platform::RectTransform>();
        scroll->content = content;
        // One entry for each 200 units begun: width 1800 gives nine, width 400 gives two.
        for (int i = 0; i * 200.0f < contentWidth; ++i) {
            GameObject* entry = AddWidget(scene, "Entry" + std::to_string(i), *contentObject,
                                          {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                           .position = {200.0f * static_cast<float>(i), 0}, .size = {200, 200}});
            entry->AddComponent<platform::Image>();
            entries.push_back(entry);
        }
        world.Frames(1);
    }

    // Moves in two halves at constant height and releases where the second one ended. With the
    // widths used here the first half alone is far beyond the 10 pixels that begin a drag.
    void Drag(glm::vec2 from, float dx) {
        Down(world, from);
        Move(world, from + glm::vec2(dx * 0.5f, 0));
        Move(world, from + glm::vec2(dx, 0));
        Up(world, from + glm::vec2(dx, 0));
    }
};

TEST(UiScrollView, DragScrollsTheContentClampedToTheViewport) {
    struct Case {
        const char* name;
        float contentWidth;
        float dx;
        float contentX;
        float normalized;
    };
    // The scroll range is content width less bar width: 1800 - 600 = 1200. Dragging by -300 gives
    // 300 / 1200 = 0.25, and -2000 stops at -1200, which is 1. Content of 400 has no range, so
    // position and normalized value stay 0.
    const Case cases[] = {
        {"part way", 1800, -300, -300, 0.25f},
        {"past the end", 1800, -2000, -1200, 1.0f},
        {"past the start", 1800, 500, 0, 0.0f},
        {"content narrower than the bar", 400, -300, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // Both routes must scroll alike: a bare entry lets the drag rise to the bar, while one
        // with its own handler passes it on by hand.
        for (bool handedOn : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (handedOn ? ", handed on by the entry" : ", straight to the bar"));
            Bar bar(c.contentWidth);
            if (handedOn) bar.entries[0]->AddComponent<HandsDragToBar>()->bar = bar.scroll;
            bar.Drag({300, 200}, c.dx); // starts on the first entry
            EXPECT_FLOAT_EQ(bar.content->anchoredPosition.x, c.contentX);
            EXPECT_FLOAT_EQ(bar.scroll->horizontalNormalizedPosition, c.normalized);
        }
    }
}

// Entry3 starts at x 840..1040, just past the viewport's right edge at 840. Scrolling by -300
// brings it to 540..740, under the point (600, 200). Viewport and content have no graphic, so Bar
// is the next hit.
TEST(UiScrollView, ClipsItsEntriesToTheViewport) {
    Bar bar(1800);
    platform::EventSystem& events = *platform::EventSystem::Current(bar.world.scene());
    EXPECT_TRUE(events.RaycastAll({900, 200}).empty()); // Entry3 lies there, outside the bar
    bar.Drag({300, 200}, -300);
    EXPECT_EQ(NamesAt(events, {600, 200}), (std::vector<std::string>{"Entry3", "Bar"}));
}

} // namespace
