/*
 * Passes a bar entry's pointer events on to the entry's slots, and switches its picture and object
 * as its item leaves for the room or comes back.
 */
#include "_GAME/ScrollBarUI/UIItemRef.h"

#include "platform/core/GameObject.h"

namespace GAME::ScrollBarUI {
namespace {

// An event whose slot has no listener is dropped here, so an entry can receive input before it is
// wired for dragging.
void Forward(const platform::Slot<platform::PointerEventData>& slot, const platform::PointerEventData& eventData) {
    if (!slot.IsEmpty()) slot.Invoke(eventData);
}

} // namespace

void UIItemRef::OnBeginDrag(platform::PointerEventData& eventData) { Forward(OnBeginDragEvent, eventData); }
void UIItemRef::OnDrag(platform::PointerEventData& eventData) { Forward(OnDragEvent, eventData); }
void UIItemRef::OnEndDrag(platform::PointerEventData& eventData) { Forward(OnDragEndEvent, eventData); }
void UIItemRef::OnPointerDown(platform::PointerEventData& eventData) { Forward(OnPointerDownEvent, eventData); }
void UIItemRef::OnPointerUp(platform::PointerEventData& eventData) { Forward(OnPointerUpEvent, eventData); }
void UIItemRef::OnPointerExit(platform::PointerEventData& eventData) { Forward(OnPointerExitEvent, eventData); }

void UIItemRef::HideIcon() {
    if (ItemIcon) ItemIcon->SetEnabled(false);
}

void UIItemRef::OnDragEndGroundDetection(bool isGrounded) {
    if (isGrounded) {
        // The entry is switched off, not destroyed, and its picture is left as HideIcon set it.
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (ItemIcon) ItemIcon->SetEnabled(true);
}

} // namespace GAME::ScrollBarUI
