#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ILayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

WidgetFrame CanvasFrame(const Canvas& canvas) {
    const glm::vec2 screen = canvas.screenSize();
    return {{glm::vec2(0.0f), screen}, glm::vec2(canvas.scaleFactor()), screen * 0.5f};
}

glm::vec2 WidgetFrame::Unturn(glm::vec2 screen) const {
    if (!IsTurned()) return screen;
    // A widget tilted edge-on covers no area: nothing of it is at any point.
    if (std::abs(glm::determinant(turn)) < 1e-6f) return glm::vec2(std::numeric_limits<float>::infinity());
    return pivot + glm::inverse(turn) * (screen - pivot);
}

namespace {

// The rectangle a layout group on the child's parent gives it, in parent pixels.
std::optional<ScreenRect> SlotOf(const WidgetFrame& parent, const GameObject& child) {
    const Transform* up = child.transform().parent();
    if (!up || !child.activeSelf()) return std::nullopt;
    const GameObject& owner = up->gameObject();
    const ILayoutGroup* group = nullptr;
    for (const auto& c : owner.components())
        if (auto* g = dynamic_cast<const ILayoutGroup*>(c.get()); g && c->enabled()) {
            group = g;
            break;
        }
    if (!group) return std::nullopt;
    const glm::vec2 k = parent.pixelsPerUnit;
    if (k.x == 0.0f || k.y == 0.0f) return std::nullopt;
    const auto& siblings = up->children();
    const auto at = std::find(siblings.begin(), siblings.end(), &child.transform());
    const auto slots = group->Arrange(owner, parent.rect.size() / k);
    const auto index = static_cast<std::size_t>(at - siblings.begin());
    if (index >= slots.size() || !slots[index]) return std::nullopt;
    const glm::vec2 low = parent.rect.min + slots[index]->min * k;
    return ScreenRect{low, low + slots[index]->size * k};
}

} // namespace

WidgetFrame ChildFrame(const WidgetFrame& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    const Transform& t = child.transform();
    const glm::vec2 k = parent.pixelsPerUnit;
    const glm::vec2 scale(t.localScale.x, t.localScale.y);
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);

    glm::vec2 size, pivotPoint;
    if (const auto slot = SlotOf(parent, child)) {
        // Placed by its parent's layout group: the slot, moved by the transform only.
        size = slot->size() * scale;
        pivotPoint = slot->min + slot->size() * pivot + glm::vec2(t.localPosition) * k;
    } else {
        // Without a rect transform an object fills its parent.
        const glm::vec2 anchorMin = rt ? rt->anchorMin : glm::vec2(0.0f);
        const glm::vec2 anchorMax = rt ? rt->anchorMax : glm::vec2(1.0f);
        const glm::vec2 anchoredPosition = rt ? rt->anchoredPosition : glm::vec2(0.0f);
        const glm::vec2 sizeDelta = rt ? rt->sizeDelta : glm::vec2(0.0f);
        const glm::vec2 anchorLow = parent.rect.min + parent.rect.size() * anchorMin;
        const glm::vec2 anchorHigh = parent.rect.min + parent.rect.size() * anchorMax;
        size = (anchorHigh - anchorLow + sizeDelta * k) * scale;
        pivotPoint = glm::mix(anchorLow, anchorHigh, pivot) + (anchoredPosition + glm::vec2(t.localPosition)) * k;
    }
    // A turned parent carries the child's pivot round its own, and its turn on to the child.
    pivotPoint = parent.pivot + parent.turn * (pivotPoint - parent.pivot);
    glm::mat2 turn = parent.turn;
    if (t.localRotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) turn = turn * glm::mat2(glm::mat3_cast(t.localRotation));
    const glm::vec2 corner = pivotPoint - size * pivot;
    // A negative scale mirrors the rectangle; it still has min below max.
    return {{glm::min(corner, corner + size), glm::max(corner, corner + size)}, k * scale, pivotPoint, turn};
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
