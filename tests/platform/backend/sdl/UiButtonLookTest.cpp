// A button shows its state: tinted while held down on it, greyed while not interactable.
#include <gtest/gtest.h>

#include "platform/backend/sdl/UiDrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

using namespace uitest;

namespace {

// A 1080 x 1920 screen; the button covers x 440..640, y 910..1010 and holds a label.
struct Board {
    static constexpr glm::vec2 kOnButton{540, 960};
    static constexpr glm::vec2 kOff{540, 1300};

    testsupport::TestWorld world;
    platform::Button* button = nullptr;

    Board() {
        platform::Scene& scene = world.scene();
        platform::GameObject* canvas = AddCanvas(scene, "Canvas");
        AddWidget(scene, "Back", *canvas, kStretch)->AddComponent<platform::Image>()->color = {0.2f, 0.4f, 0.6f, 1};
        platform::GameObject* o = AddWidget(scene, "Button", *canvas, {.size = {200, 100}});
        o->AddComponent<platform::Image>()->color = {1.0f, 0.5f, 0.0f, 1.0f};
        button = o->AddComponent<platform::Button>();
        AddWidget(scene, "Label", *o, kStretch)->AddComponent<platform::Text>()->text = "Go";
        world.Frames(1);
    }
    // The drawn colours of the button's background and label, and of the backdrop.
    std::vector<glm::vec4> Colours() {
        std::vector<glm::vec4> out;
        for (const auto& item : platform::sdl::CollectUi(world.scene())) out.push_back(item.color);
        return out;
    }
};

// `tint` on the button's background, `labelTint` on its label.
void ExpectColours(Board& b, glm::vec4 tint, glm::vec4 labelTint, const char* when) {
    SCOPED_TRACE(when);
    const auto colours = b.Colours();
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0], glm::vec4(0.2f, 0.4f, 0.6f, 1)); // the backdrop is no part of the button
    EXPECT_EQ(colours[1], glm::vec4(1.0f, 0.5f, 0.0f, 1.0f) * tint);
    EXPECT_EQ(colours[2], glm::vec4(1.0f) * labelTint);
}

} // namespace

TEST(UiButtonLook, PressedWhileHeldOnItGreyedWhileNotInteractable) {
    Board b;
    const glm::vec4 white(1.0f), pressed = b.button->pressedColor, disabled = b.button->disabledColor;
    ExpectColours(b, white, white, "at rest");

    Down(b.world, Board::kOnButton);
    ExpectColours(b, pressed, white, "held down on it: the background darkens, the label stays");
    EXPECT_TRUE(b.button->IsPressed());
    Move(b.world, Board::kOnButton + glm::vec2(4, 0)); // a small move is no drag
    ExpectColours(b, pressed, white, "still held");
    Move(b.world, Board::kOff);
    ExpectColours(b, white, white, "held, but the finger slid off");
    Up(b.world, Board::kOff);

    b.button->interactable = false;
    ExpectColours(b, disabled, disabled, "not interactable: all of it greys");
    Down(b.world, Board::kOnButton);
    ExpectColours(b, disabled, disabled, "held down while not interactable");
    EXPECT_FALSE(b.button->IsPressed());
    Up(b.world, Board::kOnButton);

    b.button->interactable = true;
    b.button->SetEnabled(false); // a switched-off button component tints nothing
    ExpectColours(b, white, white, "button component disabled");
}
