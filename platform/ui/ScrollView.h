#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// A horizontal scroll container: dragging moves `content` sideways inside `viewport`
// (this object's own rectangle when unset), clamped so that no gap opens at either
// end; content narrower than the viewport stays at its start. No inertia. Children
// are clipped to the viewport for ray casts. Vertical scrolling is not supported;
// the flag is kept for content.
//
// The drag handlers are public so that a widget inside the bar that receives a drag
// itself (an item entry) can hand it on and the bar keeps scrolling with the finger.
class ScrollView final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    float horizontalNormalizedPosition = 0.0f; // 0 at the start of the content, 1 at its end; written by drags
    bool interactable = true;
    REFLECT(ScrollView, content, viewport, horizontal, vertical, horizontalNormalizedPosition, interactable)

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    bool CanScroll() const;

    bool _dragging = false;
    float _pointerStartX = 0.0f; // pixels, where the dragging press began
    float _contentStartX = 0.0f; // content's anchored x then, canvas units
};

} // namespace platform
