#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// What happens when a drag pulls the content past one of its ends.
enum class ScrollMovement {
    Elastic, // it follows the finger part of the way and springs back when let go
    Clamped, // it stops at the end
};
REFLECT_ENUM(ScrollMovement, Elastic, Clamped)

// A horizontal scroll container: dragging moves `content` sideways inside `viewport`
// (this object's own rectangle when unset). Content laid out by a layout group is as
// wide as its children ask, and at least as wide as the viewport; other content
// narrower than the viewport rests at its start. After a flick the content carries on and slows down (`inertia`); at the
// ends it stops or springs back (`movement`). Children are clipped to the viewport for
// ray casts and drawing. Vertical scrolling is not supported; the flag is kept for content.
//
// The drag handlers are public so that a widget inside the bar that receives a drag
// itself (an item entry) can hand it on and the bar keeps scrolling with the finger.
class ScrollView final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    float horizontalNormalizedPosition = 0.0f; // 0 at the start of the content, 1 at its end; written by the view
    bool interactable = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f;        // seconds the spring takes to pull the content back to an end
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the flick's speed left after one second
    REFLECT(ScrollView, content, viewport, horizontal, vertical, horizontalNormalizedPosition, interactable, movement,
            elasticity, inertia, decelerationRate)

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // Carries the content on after a drag: the flick's slowing glide, the spring at the ends.
    void OnLateUpdate() override;

    float velocity() const { return _velocity; } // content units per second, + towards the start
    bool dragging() const { return _dragging; }

private:
    // Screen geometry of one moment: how many pixels a content unit covers, the viewport
    // and the content's rectangle.
    struct Geometry {
        float pixelsPerUnit = 0.0f;
        float viewMin = 0.0f, viewWidth = 0.0f;
        float contentMin = 0.0f, contentWidth = 0.0f;
    };
    bool CanScroll() const;
    void FitContent();
    bool Measure(Geometry& g) const;
    // Content units to move the content by so that no gap opens at either end (0 when inside).
    static float CorrectionOf(const Geometry& g);
    void UpdateNormalized(const Geometry& g);

    bool _dragging = false;
    float _pointerStartX = 0.0f; // pixels, where the dragging press began
    float _contentStartX = 0.0f; // content's anchored x then, canvas units
    float _velocity = 0.0f;
    float _lastX = 0.0f;         // content's anchored x at the last late update
};

} // namespace platform
