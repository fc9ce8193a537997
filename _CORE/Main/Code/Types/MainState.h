#pragma once

#include "platform/core/Reflect.h"

namespace CORE::Main {

// Overall game state; declared for the record, nothing sets or reads it.
enum class MainState { None = 0, InProgress = 1, Complete = 2 };
REFLECT_ENUM(MainState, None, InProgress, Complete)

} // namespace CORE::Main
