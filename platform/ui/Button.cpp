/*
 * Turns clicks and press state from the scene's EventSystem into listener calls and tint colours.
 * Clicks and IsPressed share one gate, interactable plus active and enabled, while both tints test
 * only enabled() before they choose a colour.
 */
#include "platform/ui/Button.h"

#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!interactable || !IsActiveAndEnabled()) return;
    if (EventSystem* events = EventSystem::Current(scene())) events->onButtonClick.Invoke();
    onClick.Invoke();
}

bool Button::IsPressed() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    const EventSystem* events = EventSystem::Current(scene());
    // Without an EventSystem the button simply reads as not pressed.
    return events && events->IsPressing(gameObject());
}

glm::vec4 Button::ChildrenTint() const {
    if (!enabled()) return glm::vec4(1.0f);
    return interactable ? normalColor : disabledColor;
}

glm::vec4 Button::CurrentTint() const {
    if (!enabled()) return glm::vec4(1.0f);
    if (!interactable) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

} // namespace platform
