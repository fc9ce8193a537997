#include "platform/ui/Layout.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

WidgetFrame CanvasFrame(const Canvas& canvas) {
    const glm::vec2 screen = canvas.screenSize();
    return {{glm::vec2(0.0f), screen}, glm::vec2(canvas.scaleFactor())};
}

WidgetFrame ChildFrame(const WidgetFrame& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    // Without a rect transform an object fills its parent.
    const glm::vec2 anchorMin = rt ? rt->anchorMin : glm::vec2(0.0f);
    const glm::vec2 anchorMax = rt ? rt->anchorMax : glm::vec2(1.0f);
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    const glm::vec2 anchoredPosition = rt ? rt->anchoredPosition : glm::vec2(0.0f);
    const glm::vec2 sizeDelta = rt ? rt->sizeDelta : glm::vec2(0.0f);
    const Transform& t = child.transform();
    const glm::vec2 k = parent.pixelsPerUnit;
    const glm::vec2 scale(t.localScale.x, t.localScale.y);

    const glm::vec2 anchorLow = parent.rect.min + parent.rect.size() * anchorMin;
    const glm::vec2 anchorHigh = parent.rect.min + parent.rect.size() * anchorMax;
    const glm::vec2 size = (anchorHigh - anchorLow + sizeDelta * k) * scale;
    const glm::vec2 pivotPoint =
        glm::mix(anchorLow, anchorHigh, pivot) + (anchoredPosition + glm::vec2(t.localPosition)) * k;
    const glm::vec2 corner = pivotPoint - size * pivot;
    // A negative scale mirrors the rectangle; it still has min below max.
    return {{glm::min(corner, corner + size), glm::max(corner, corner + size)}, k * scale};
}

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

std::optional<WidgetFrame> WidgetFrameOf(const GameObject& object) {
    const Canvas* canvas = RootCanvasOf(object);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> below; // from the widget up to, not including, the canvas
    for (const GameObject* o = &object; o != &canvas->gameObject(); o = &o->transform().parent()->gameObject())
        below.push_back(o);
    WidgetFrame frame = CanvasFrame(*canvas);
    for (auto it = below.rbegin(); it != below.rend(); ++it) frame = ChildFrame(frame, **it);
    return frame;
}

std::optional<ScreenRect> WidgetScreenRect(const GameObject& object) {
    auto frame = WidgetFrameOf(object);
    if (!frame) return std::nullopt;
    return frame->rect;
}

std::optional<glm::vec2> WidgetScreenCenter(const GameObject& object) {
    auto rect = WidgetScreenRect(object);
    if (!rect) return std::nullopt;
    return rect->center();
}

} // namespace platform
