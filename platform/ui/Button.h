#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"

namespace platform {

// A clickable widget. Click listeners run in the order they were added, and only
// while the button is interactable.
class Button final : public Component {
public:
    bool interactable = true;
    Slot<> onClick;
    REFLECT(Button, interactable, onClick)
};

} // namespace platform
