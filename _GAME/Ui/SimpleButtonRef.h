/*
 * Holds one reflected button reference, used for the gameplay view's restart and home buttons.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"

namespace GAME::Ui {

class SimpleButtonRef final : public platform::Component {
public:
    platform::Ref<platform::Button> Button;

    REFLECT(SimpleButtonRef, Button)
};

} // namespace GAME::Ui
