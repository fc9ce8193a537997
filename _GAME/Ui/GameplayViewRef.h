/*
 * Groups the button references that InitializeGameplayButtonsUiLogic reads through
 * UIFeature::reference when it binds clicks.
 */
#pragma once

#include "_GAME/Ui/ButtonWithTextRef.h"
#include "_GAME/Ui/SimpleButtonRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace GAME::Ui {

// The three buttons of the gameplay view.
class GameplayViewRef final : public platform::Component {
public:
    platform::Ref<SimpleButtonRef> RestartButton;
    // A ButtonWithTextRef because the hide and reveal logic needs its IsHided flag.
    platform::Ref<ButtonWithTextRef> NextLevelButton;
    platform::Ref<SimpleButtonRef> HomeButton;

    REFLECT(GameplayViewRef, RestartButton, NextLevelButton, HomeButton)
};

} // namespace GAME::Ui
