#pragma once

#include <vector>

#include "_GAME/ChangeMaterialUi/ButtonChangeMaterialRef.h"
#include "_GAME/ChangeMaterialUi/SelectMaterialRef.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"

namespace GAME::ChangeMaterialUi {

// The material stage: overlay buttons over the changeable objects and their choices.
class ChangeMaterialUiFeature final : public platform::Component {
public:
    platform::Ref<platform::Button> Stage2DoneButton;      // expected to start hidden
    platform::Ref<platform::Transform> ButtonsContainer;   // parent of the overlay buttons
    platform::Ref<platform::GameObject> SelectionsContainer; // parent of the choice entries; active while choosing
    platform::Ref<platform::Sprite> DefaultButtonBg;       // background of every overlay button
    platform::Ref<platform::Sprite> DefautButtonImg;       // icon of a button not used yet
    platform::Ref<platform::Sprite> SelectedButtonImg;     // icon of a used button
    float SelectedButtonImgSize = 1.0f;                    // uniform local scale of the used-button icon
    std::vector<platform::Ref<ButtonChangeMaterialRef>> ButtonsRefs; // live overlay buttons, in level order
    std::vector<platform::Ref<SelectMaterialRef>> SelectionsRefs;    // choice entries shown now

    platform::Slot<> InitializeButtons;          // declared; nothing invokes or handles it
    platform::Slot<> ShowSelectionsContainer;    // opens the stage
    platform::Slot<> HideSelectionsContainer;    // closes the stage and removes its buttons
    platform::Slot<> HideStage2DoneButtonEvent;  // declared; nothing invokes or handles it

    REFLECT(ChangeMaterialUiFeature, Stage2DoneButton, ButtonsContainer, SelectionsContainer, DefaultButtonBg,
            DefautButtonImg, SelectedButtonImg, SelectedButtonImgSize, ButtonsRefs, SelectionsRefs, InitializeButtons,
            ShowSelectionsContainer, HideSelectionsContainer, HideStage2DoneButtonEvent)
};

} // namespace GAME::ChangeMaterialUi
