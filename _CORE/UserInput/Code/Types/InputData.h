#pragma once

#include <glm/glm.hpp>

#include "platform/core/Reflect.h"

namespace CORE::UserInput {

// The shared pointer record other logics read. Everything starts at zero / false.
struct InputData {
    glm::vec2 mousePosition{0.0f}; // pixels; pointer of the latest held frame, zero after a release
    glm::vec2 direct{0.0f};        // virtual-joystick direction, length never above 1
    float value = 0.0f;            // length of `direct`, 0..1
    bool isPressed = false;        // a press that did not start on the interface is in progress
    bool isBlockedUI = false;      // the current press started on an interface element
    bool IsLocked = false;         // set by a caller to freeze input; nothing here sets it

    REFLECT(InputData, mousePosition, direct, value, isPressed, isBlockedUI, IsLocked)
};

} // namespace CORE::UserInput
