#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::UserInput {

// Settings asset of touch input.
class InputSettings final : public platform::Component {
public:
    float sensitivity = 6.0f; // full joystick deflections that fit across the camera's pixel width

    REFLECT(InputSettings, sensitivity)
};

} // namespace CORE::UserInput
