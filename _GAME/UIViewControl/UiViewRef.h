#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace GAME::UIViewControl {

// Marks the root object of a full-screen view; showing a view activates that object.
class UiViewRef final : public platform::Component {
public:
    REFLECT(UiViewRef)
};

} // namespace GAME::UIViewControl
