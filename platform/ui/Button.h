#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

// A clickable widget. Click listeners run in the order they were added, and only
// while the button is interactable, active and enabled. It is hit through a graphic
// on its object or its children.
class Button final : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Slot<> onClick;
    REFLECT(Button, interactable, onClick)

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace platform
