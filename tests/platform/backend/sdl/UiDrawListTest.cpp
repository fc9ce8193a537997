// What the window draws of the interface, and in which order.
#include <gtest/gtest.h>

#include "platform/backend/sdl/UiDrawList.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

using namespace platform;
using sdl::UiItem;

namespace {

// Small interface trees are built in a Scene, CollectUi flattens them into a list of draw items,
// and the tests check that list's order, visibility, geometry and clipping. The fixture's screen
// size sets the scale for every expected number: lengths in canvas units are halved to get pixels,
// and the screen centre is at (270, 480). Widgets must hang below a canvas, and only those given a
// graphic component produce items.
struct Fixture {
    Scene scene;
    Fixture() { scene.input.SetScreenSize({540, 960}); } // half the reference width: scale 0.5

    GameObject* Canvas(const char* name, int order) {
        GameObject* o = scene.CreateGameObject(name);
        // Inside Fixture the plain name Canvas means this method, so the component type needs its
        // namespace.
        o->AddComponent<platform::Canvas>()->sortingOrder = order;
        return o;
    }
    // The anchors keep their defaults, which puts the position relative to the parent's centre
    // with y upward. On a canvas, {100, 0} ends up 50 pixels right of the screen centre.
    GameObject* Widget(const char* name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
        GameObject* o = scene.CreateGameObject(name, &parent.transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    // Returns the component so that a test can go on to set its sprite or image type, or switch it
    // off.
    Image* WithImage(GameObject* o, glm::vec4 colour = glm::vec4(1.0f)) {
        auto* image = o->AddComponent<Image>();
        image->color = colour;
        return image;
    }
    // There is one name per drawn item, so an object with two graphics would be listed twice, and
    // one without graphics not at all.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const UiItem& item : sdl::CollectUi(scene)) out.push_back(item.object->name);
        return out;
    }
};

} // namespace

TEST(SdlUiDrawList, CanvasesBySortingOrderThenParentsBeforeChildrenInTreeOrder) {
    Fixture f;
    // Top is created before Hud but has the higher sorting order, so going by creation order would
    // give a different list.
    GameObject* top = f.Canvas("Top", 5);
    GameObject* hud = f.Canvas("Hud", 0);
    GameObject* panel = f.Widget("Panel", *hud, {0, 0}, {400, 400});
    f.WithImage(panel);
    f.WithImage(f.Widget("Button", *panel, {0, 0}, {100, 100}));
    f.WithImage(f.Widget("Label", *panel, {0, 50}, {100, 40}));
    f.WithImage(f.Widget("Popup", *top, {0, 0}, {200, 200}));
    // Bar is created last of all yet is expected before Popup, because the whole Hud canvas is
    // drawn first. Within Hud it follows Panel's entire subtree.
    f.WithImage(f.Widget("Bar", *hud, {0, -800}, {1080, 200}));
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"Panel", "Button", "Label", "Bar", "Popup"}));
}

TEST(SdlUiDrawList, InactiveObjectsHideTheirSubtreeDisabledGraphicsOnlyThemselves) {
    Fixture f;
    GameObject* canvas = f.Canvas("Canvas", 0);
    GameObject* hidden = f.Widget("Hidden", *canvas, {0, 0}, {100, 100});
    f.WithImage(hidden);
    f.WithImage(f.Widget("UnderHidden", *hidden, {0, 0}, {10, 10}));
    // Deactivating the object takes UnderHidden away as well, although that child was never
    // switched off itself.
    hidden->SetActive(false);
    GameObject* plain = f.Widget("Plain", *canvas, {0, 0}, {100, 100});
    // Only the image component is disabled here. The object stays active, so its child is still
    // drawn.
    f.WithImage(plain)->SetEnabled(false);
    f.WithImage(f.Widget("UnderPlain", *plain, {0, 0}, {10, 10}));
    GameObject* off = f.Canvas("Off", 1);
    f.WithImage(f.Widget("OnOff", *off, {0, 0}, {10, 10}));
    // A disabled canvas draws nothing below it, even though OnOff is active and its image enabled.
    off->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"UnderPlain"}));
}

TEST(SdlUiDrawList, ShapesColoursAndTextSizesFollowTheWidget) {
    Fixture f;
    GameObject* canvas = f.Canvas("Canvas", 0);
    // The sprites sit on objects outside the canvas. They are only referred to by images and add
    // no items of their own.
    GameObject* sprites = f.scene.CreateGameObject("Sprites");
    auto* rounded = sprites->AddComponent<Sprite>();
    rounded->shape = "rounded";
    rounded->cornerRadius = 0.25f;
    rounded->tint = {1.0f, 0.5f, 1.0f, 1.0f};
    GameObject* gearObject = f.scene.CreateGameObject("Gear");
    auto* gear = gearObject->AddComponent<Sprite>();
    gear->shape = "icon-gear";

    GameObject* button = f.Widget("Button", *canvas, {100, 0}, {400, 200});
    button->transform().localScale = {1.5f, 1.5f, 1};
    Image* image = f.WithImage(button, {0.5f, 1.0f, 3.0f, 1.0f}); // channels above 1 are clamped
    image->sprite = rounded;
    f.WithImage(f.Widget("Icon", *canvas, {0, 0}, {80, 80}))->sprite = gear;
    f.WithImage(f.Widget("Plain", *canvas, {0, 0}, {80, 80}));
    GameObject* label = f.Widget("Label", *button, {0, 0}, {200, 100});
    auto* text = label->AddComponent<Text>();
    text->text = "Go";
    text->fontSize = 40;
    text->alignment = "left";
    // The raw image is added after the text, yet its item is expected first, so the label's
    // picture lies under its writing.
    label->AddComponent<RawImage>()->texture = "emoji-smile";

    const auto items = sdl::CollectUi(f.scene);
    // Five items come from four widgets, because Label carries both a picture and a text.
    ASSERT_EQ(items.size(), 5u);
    const UiItem& b = items[0];
    EXPECT_EQ(b.kind, UiItem::Kind::Shape);
    EXPECT_EQ(b.name, "rounded");
    // Image colour and sprite tint multiply per channel: 0.5 x 1, 1 x 0.5, and 3 x 1 limited to 1.
    EXPECT_EQ(b.color, glm::vec4(0.5f, 0.5f, 1.0f, 1.0f));
    // 400 x 200 canvas units at 0.5 pixels each, scaled 1.5: 300 x 150 pixels around
    // the centre moved 100 units (50 pixels) right.
    EXPECT_EQ(b.rect.size(), glm::vec2(300, 150));
    EXPECT_EQ(b.rect.center(), glm::vec2(270 + 50, 480));
    // The corner radius is a fraction of the drawn height here, 0.25 of 150 pixels or 37.5, so it
    // grows with the widget's scale.
    EXPECT_FLOAT_EQ(b.cornerRadius, 0.25f * 150.0f);

    EXPECT_EQ(items[1].object->name, "Label");
    EXPECT_EQ(items[1].kind, UiItem::Kind::Texture);
    EXPECT_EQ(items[1].name, "emoji-smile");
    EXPECT_EQ(items[2].kind, UiItem::Kind::Text);
    EXPECT_FLOAT_EQ(items[2].fontPixels, 40.0f * 0.5f * 1.5f); // the parent's scale reaches the text
    EXPECT_EQ(items[2].alignment, "left");
    EXPECT_EQ(items[3].kind, UiItem::Kind::Texture);
    // The sprite's shape decides the kind of item: "rounded" became a Shape, while an icon name is
    // passed on as a texture.
    EXPECT_EQ(items[3].name, "icon-gear");
    EXPECT_EQ(items[4].kind, UiItem::Kind::Shape); // an image without a sprite is a plain rectangle
    EXPECT_EQ(items[4].name, "rect");
}

TEST(SdlUiDrawList, ChildrenOfAScrollViewAreClippedToItsViewport) {
    Fixture f;
    GameObject* canvas = f.Canvas("Canvas", 0);
    GameObject* bar = f.Widget("Bar", *canvas, {0, -700}, {1080, 300});
    f.WithImage(bar);
    auto* scroll = bar->AddComponent<ScrollView>();
    GameObject* viewport = f.Widget("Viewport", *bar, {0, 0}, {1000, 260});
    GameObject* content = f.Widget("Content", *viewport, {0, 0}, {3000, 260});
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->content = content->GetComponent<RectTransform>();
    // The entry's centre is 600 pixels right of the screen centre, beyond the viewport's right
    // edge at 520. It is still expected in the list: clipping only attaches a rectangle and does
    // not drop the item.
    f.WithImage(f.Widget("Entry", *content, {1200, 0}, {200, 200}));

    const auto items = sdl::CollectUi(f.scene);
    // Viewport and Content have no graphic, so only Bar and Entry appear.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].clip); // the bar itself is not clipped by its own viewport
    ASSERT_TRUE(items[1].clip);
    // The viewport is 1000 x 260 units, or 500 x 130 pixels, which gives the half sizes 250 and
    // 65. Bar's offset of -700 units moves the centre down 350 pixels.
    EXPECT_EQ(items[1].clip->min, glm::vec2(270 - 250, 480 - 350 - 65));
    EXPECT_EQ(items[1].clip->max, glm::vec2(270 + 250, 480 - 350 + 65));
}

TEST(SdlUiDrawList, SlicedImagesKeepTheirCornersAndTextsCarryTheirLayoutChoices) {
    Fixture f; // 0.5 screen pixels a canvas unit
    GameObject* canvas = f.Canvas("Canvas", 0);
    GameObject* sprites = f.scene.CreateGameObject("Sprites");
    auto* panel = sprites->AddComponent<Sprite>();
    panel->shape = "panel";
    panel->border = {24, 24, 24, 32};
    panel->pixelsPerUnit = 0.5f; // each picture pixel two canvas units
    auto* pill = f.scene.CreateGameObject("Pill")->AddComponent<Sprite>();
    pill->shape = "rounded";
    // Only the first border component is set, and it becomes the corner radius: 40 units at 0.5
    // pixels each make the 20 expected below.
    pill->border = {40, 0, 0, 0};

    Image* back = f.WithImage(f.Widget("Panel", *canvas, {0, 0}, {800, 400}));
    back->sprite = panel;
    back->imageType = "sliced";
    Image* button = f.WithImage(f.Widget("Pill", *canvas, {0, 0}, {300, 120}));
    button->sprite = pill;
    // The pill asks for slicing just as the panel does, yet its item must come out unsliced
    // because its sprite is a drawn shape.
    button->imageType = "sliced";
    auto* label = f.Widget("Label", *canvas, {0, 0}, {300, 120})->AddComponent<Text>();
    label->text = "Next";
    label->verticalAlignment = "top";
    label->wrap = false;
    label->shrinkToFit = true;

    const auto items = sdl::CollectUi(f.scene);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].sliced);
    EXPECT_EQ(items[0].sourceBorder, glm::vec4(24, 24, 24, 32));
    // The two scale factors cancel here, so the border in screen pixels equals the one in picture
    // pixels. Changing the screen size or pixelsPerUnit would make them differ.
    EXPECT_EQ(items[0].border, glm::vec4(24, 24, 24, 32)); // x 2 units a picture pixel x 0.5 pixels a unit
    EXPECT_FALSE(items[1].sliced);                         // a shape: its corner radius is the border
    EXPECT_FLOAT_EQ(items[1].cornerRadius, 20.0f);
    EXPECT_EQ(items[2].verticalAlignment, "top");
    EXPECT_FALSE(items[2].wrap);
    EXPECT_TRUE(items[2].shrinkToFit);
}
