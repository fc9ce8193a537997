#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"

namespace GAME::Ui {

class SimpleTextRef final : public platform::Component {
public:
    platform::Ref<platform::Text> Text; // a text element whose string can be set

    REFLECT(SimpleTextRef, Text)
};

} // namespace GAME::Ui
