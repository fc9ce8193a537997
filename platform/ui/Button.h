#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

// A clickable widget. Click listeners run in the order they were added, and only
// while the button is interactable, active and enabled. It is hit through a graphic
// on its object or its children.
//
// It shows its state by tinting: pressedColor on its own graphic (its background)
// while held down on it, so the label stays crisp; disabledColor on itself and
// everything inside it (background, icon, label) while not interactable, greyed and
// see-through so a locked button reads as locked; normalColor otherwise.
class Button final : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Slot<> onClick;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.75f, 0.75f, 0.75f, 0.6f};
    REFLECT(Button, interactable, onClick, normalColor, pressedColor, disabledColor)

    void OnPointerClick(PointerEventData& eventData) override;

    // Held down right now (see EventSystem::IsPressing); never while not interactable.
    bool IsPressed() const;
    // The tint of its state on its own graphic; white while the button is disabled as a component.
    glm::vec4 CurrentTint() const;
    // The tint of its state on the widgets inside it: never the pressed one.
    glm::vec4 ChildrenTint() const;
};

} // namespace platform
