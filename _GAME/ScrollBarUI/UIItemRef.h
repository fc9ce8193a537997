#pragma once

#include "_GAME/Item/ItemRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RawImage.h"

namespace GAME::ScrollBarUI {

// Root of an item bar entry template; one entry stands for exactly one item.
class UIItemRef final : public platform::Component {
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
};

} // namespace GAME::ScrollBarUI
