#pragma once

#include "_GAME/Item/ItemRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RawImage.h"

namespace GAME::ScrollBarUI {

// Root of an item bar entry template; one entry stands for exactly one item. It hands
// the pointer events of its own rectangle on to its slots; the bar drag listens there.
class UIItemRef final : public platform::Component,
                        public platform::IBeginDragHandler,
                        public platform::IDragHandler,
                        public platform::IEndDragHandler,
                        public platform::IPointerDownHandler,
                        public platform::IPointerUpHandler,
                        public platform::IPointerExitHandler {
public:
    platform::Ref<GAME::Item::ItemRef> ItemPrefab; // template of the item made when the entry is dragged
    platform::Ref<platform::RawImage> ItemIcon;    // the entry's picture of the item
    float Id = 0.0f;                               // identity of the entry within one fill of the bar

    // Pointer events the entry received on its own rectangle.
    platform::Slot<platform::PointerEventData> OnBeginDragEvent;
    platform::Slot<platform::PointerEventData> OnDragEvent;
    platform::Slot<platform::PointerEventData> OnDragEndEvent;
    platform::Slot<platform::PointerEventData> OnPointerDownEvent;
    platform::Slot<platform::PointerEventData> OnPointerUpEvent;
    platform::Slot<platform::PointerEventData> OnPointerExitEvent;
    platform::Slot<bool> ItemPlacedModEvent; // the drag that began here ended; true when the item stays
    platform::Slot<> OnDragBeginEvent;       // declared; nothing invokes or handles it

    REFLECT(UIItemRef, ItemPrefab, ItemIcon, Id, OnBeginDragEvent, OnDragEvent, OnDragEndEvent, OnPointerDownEvent,
            OnPointerUpEvent, OnPointerExitEvent, ItemPlacedModEvent, OnDragBeginEvent)

    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;

    // The entry stays in its place in the bar, empty, while its item is in the room.
    void HideIcon();
    // The drag that began here ended: a placed item takes the entry out of the bar,
    // one sent back brings its picture back.
    void OnDragEndGroundDetection(bool isGrounded);
};

} // namespace GAME::ScrollBarUI
