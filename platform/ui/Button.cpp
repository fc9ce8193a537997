#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!interactable || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

} // namespace platform
