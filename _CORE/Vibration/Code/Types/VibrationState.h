#pragma once

#include "platform/core/Reflect.h"

namespace CORE::Vibration {

// The haptics switch; None leaves it as it is.
enum class VibrationState { None = 0, On = 1, Off = 2 };
REFLECT_ENUM(VibrationState, None, On, Off)

} // namespace CORE::Vibration
