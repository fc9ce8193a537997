/*
 * Flattens a scene's widgets into a list of items to draw, in the order the walk visits them. Each
 * drawn widget adds up to three items, its image, then its raw image, then its text, so a later
 * one comes after what it should cover. The items of one widget start as copies of a common base
 * that holds its placement and clip. Sizes that depend on the canvas scale are turned into screen
 * pixels here.
 */
#include "platform/backend/sdl/UiDrawList.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetWalk.h"

namespace platform::sdl {
namespace {

glm::vec4 Clamped(glm::vec4 c) { return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)); }

bool IsShape(const std::string& name) { return name == "rect" || name == "rounded" || name == "circle"; }

class Collector {
public:
    explicit Collector(std::vector<UiItem>& out) : _out(out) {}

    void Visit(const WidgetVisit& widget) {
        if (widget.drawn) AddGraphics(*widget.object, widget.frame, widget.clip, widget.tint);
    }

private:
    void AddGraphics(const GameObject& object, const WidgetFrame& frame, const std::optional<ScreenRect>& clip, glm::vec4 tint) {
        UiItem base;
        // A plain pointer into the scene: it holds only as long as the object lives.
        base.object = &object;
        base.rect = frame.rect;
        base.pivot = frame.pivot;
        base.turn = frame.turn;
        base.clip = clip;
        if (auto* image = object.GetComponent<Image>(); image && image->enabled()) {
            UiItem item = base;
            glm::vec4 colour = image->color;
            item.preserveAspect = image->preserveAspect;
            if (const Sprite* sprite = image->sprite.Get()) {
                colour *= sprite->tint;
                item.name = sprite->shape;
                // The sprite's radius is a fraction of the shorter side: 0.25 on a 200 by 80
                // rectangle gives 20. A negative one counts as 0.
                item.cornerRadius = std::max(0.0f, sprite->cornerRadius) * std::min(frame.rect.size().x, frame.rect.size().y);
                if (image->imageType == "sliced") {
                    // Authored corners: picture pixels -> canvas units -> screen pixels.
                    const float units = sprite->pixelsPerUnit > 0.0f ? 1.0f / sprite->pixelsPerUnit : 1.0f;
                    // Border x and z scale with the horizontal factor, y and w with the vertical.
                    const glm::vec4 k(frame.pixelsPerUnit.x, frame.pixelsPerUnit.y, frame.pixelsPerUnit.x, frame.pixelsPerUnit.y);
                    item.sourceBorder = glm::max(sprite->border, glm::vec4(0.0f));
                    // A border of 16 at 4 picture pixels per unit and 3 screen pixels per unit
                    // gives 16 / 4 * 3 = 12. The absolute value keeps widths positive under a
                    // negative scale.
                    item.border = item.sourceBorder * units * glm::abs(k);
                    // An authored border replaces the fractional radius set above.
                    if (item.name == "rounded" && sprite->border.x > 0.0f) item.cornerRadius = item.border.x;
                    item.sliced = item.name != "rounded" && item.name != "rect" && item.name != "circle";
                }
            }
            item.kind = IsShape(item.name) ? UiItem::Kind::Shape : UiItem::Kind::Texture;
            // Clamping before the tint lets a fade show on bright colours: 2 under a tint of 0.5
            // gives 0.5, where the bare product would stay at 1.
            item.color = Clamped(Clamped(colour) * tint);
            _out.push_back(item);
        }
        if (auto* raw = object.GetComponent<RawImage>(); raw && raw->enabled()) {
            UiItem item = base;
            // With no texture named, the item keeps its default name and kind but is still added.
            if (!raw->texture.empty()) {
                item.name = raw->texture;
                item.kind = IsShape(item.name) ? UiItem::Kind::Shape : UiItem::Kind::Texture;
            }
            item.uvRect = raw->uvRect;
            item.color = Clamped(Clamped(raw->color) * tint);
            _out.push_back(item);
        }
        if (auto* text = object.GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
            UiItem item = base;
            item.kind = UiItem::Kind::Text;
            item.color = Clamped(Clamped(text->color) * tint);
            item.text = text->text;
            // Font size follows the vertical scale alone: 24 at 1.5 pixels per unit gives 36.
            item.fontPixels = text->fontSize * frame.pixelsPerUnit.y;
            item.alignment = text->alignment;
            item.verticalAlignment = text->verticalAlignment;
            item.wrap = text->wrap;
            item.shrinkToFit = text->shrinkToFit;
            _out.push_back(item);
        }
    }

    std::vector<UiItem>& _out;
};

} // namespace

std::vector<UiItem> CollectUi(const Scene& scene) {
    std::vector<UiItem> items;
    Collector collector(items);
    VisitWidgets(scene, [&collector](const WidgetVisit& widget) { collector.Visit(widget); });
    return items;
}

} // namespace platform::sdl
