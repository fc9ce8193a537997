#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace GAME::Ui {

// A button with a caption. Expected on the same object as its Button.
class ButtonWithTextRef final : public platform::Component {
public:
    platform::Ref<platform::Button> Button;
    platform::Ref<platform::Text> Text;
    bool IsEnabled = false; // nothing reads it
    bool IsHided = false;   // the button is hidden; authored: its state at scene start

    REFLECT(ButtonWithTextRef, Button, Text, IsEnabled, IsHided)
};

} // namespace GAME::Ui
