#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Layout.h"

namespace platform {

bool ScrollView::CanScroll() const {
    if (!IsActiveAndEnabled() || !interactable || !horizontal || !content) return false;
    return content->transform().parent() != nullptr; // the content's offsets are in its parent's units
}

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
    _dragging = CanScroll();
    if (!_dragging) return;
    // From the press, not from where the drag threshold was crossed: the content
    // stays under the finger at the point it was touched.
    _pointerStartX = eventData.pressPosition.x;
    _contentStartX = content->anchoredPosition.x;
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !CanScroll()) return;
    const auto parent = WidgetFrameOf(content->transform().parent()->gameObject());
    const auto view = viewport ? WidgetScreenRect(viewport->gameObject()) : WidgetScreenRect(gameObject());
    if (!parent || !view) return;
    const float pixelsPerUnit = parent->pixelsPerUnit.x;
    if (pixelsPerUnit == 0.0f) return;

    // Follow the finger, then pull the content back inside the viewport.
    content->anchoredPosition.x = _contentStartX + (eventData.position.x - _pointerStartX) / pixelsPerUnit;
    const ScreenRect rect = *WidgetScreenRect(content->gameObject());
    const float overflow = rect.size().x - view->size().x; // pixels of content out of sight
    const float lowest = overflow > 0.0f ? view->min.x - overflow : view->min.x;
    const float left = std::clamp(rect.min.x, lowest, view->min.x);
    content->anchoredPosition.x += (left - rect.min.x) / pixelsPerUnit;
    horizontalNormalizedPosition = overflow > 0.0f ? (view->min.x - left) / overflow : 0.0f;
}

void ScrollView::OnEndDrag(PointerEventData& /*eventData*/) { _dragging = false; }

} // namespace platform
