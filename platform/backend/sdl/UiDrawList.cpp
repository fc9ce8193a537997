#include "platform/backend/sdl/UiDrawList.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace platform::sdl {
namespace {

glm::vec4 Clamped(glm::vec4 c) { return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)); }

bool IsShape(const std::string& name) { return name == "rect" || name == "rounded" || name == "circle"; }

class Collector {
public:
    explicit Collector(std::vector<UiItem>& out) : _out(out) {}

    void Visit(const GameObject& object, const WidgetFrame& frame, const std::optional<ScreenRect>& clip) {
        AddGraphics(object, frame, clip);
        std::optional<ScreenRect> inner = clip;
        if (auto* scroll = object.GetComponent<ScrollView>(); scroll && scroll->enabled()) {
            std::optional<ScreenRect> viewport = frame.rect;
            if (scroll->viewport) viewport = WidgetScreenRect(scroll->viewport->gameObject());
            if (viewport) inner = inner ? inner->Intersect(*viewport) : *viewport;
        }
        for (const Transform* child : object.transform().children()) {
            const GameObject& c = child->gameObject();
            if (!c.activeSelf()) continue;
            if (auto* nested = c.GetComponent<Canvas>(); nested && !nested->enabled()) continue;
            Visit(c, ChildFrame(frame, c), inner);
        }
    }

private:
    void AddGraphics(const GameObject& object, const WidgetFrame& frame, const std::optional<ScreenRect>& clip) {
        UiItem base;
        base.object = &object;
        base.rect = frame.rect;
        base.clip = clip;
        if (auto* image = object.GetComponent<Image>(); image && image->enabled()) {
            UiItem item = base;
            glm::vec4 colour = image->color;
            if (const Sprite* sprite = image->sprite.Get()) {
                colour *= sprite->tint;
                item.name = sprite->shape;
                item.cornerRadius = std::max(0.0f, sprite->cornerRadius) * std::min(frame.rect.size().x, frame.rect.size().y);
            }
            item.kind = IsShape(item.name) ? UiItem::Kind::Shape : UiItem::Kind::Texture;
            item.color = Clamped(colour);
            _out.push_back(item);
        }
        if (auto* raw = object.GetComponent<RawImage>(); raw && raw->enabled()) {
            UiItem item = base;
            if (!raw->texture.empty()) {
                item.name = raw->texture;
                item.kind = IsShape(item.name) ? UiItem::Kind::Shape : UiItem::Kind::Texture;
            }
            item.color = Clamped(raw->color);
            _out.push_back(item);
        }
        if (auto* text = object.GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
            UiItem item = base;
            item.kind = UiItem::Kind::Text;
            item.color = Clamped(text->color);
            item.text = text->text;
            item.fontPixels = text->fontSize * frame.pixelsPerUnit.y;
            item.alignment = text->alignment;
            _out.push_back(item);
        }
    }

    std::vector<UiItem>& _out;
};

} // namespace

std::vector<UiItem> CollectUi(const Scene& scene) {
    std::vector<const Canvas*> canvases;
    for (GameObject* object : scene.Objects()) {
        auto* canvas = object->GetComponent<Canvas>();
        if (!canvas || !canvas->enabled() || !object->activeInHierarchy()) continue;
        if (RootCanvasOf(*object) != canvas) continue; // a nested canvas is drawn with its root
        canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiItem> items;
    Collector collector(items);
    for (const Canvas* canvas : canvases) collector.Visit(canvas->gameObject(), CanvasFrame(*canvas), std::nullopt);
    return items;
}

} // namespace platform::sdl
