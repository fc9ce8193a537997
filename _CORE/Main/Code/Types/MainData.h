#pragma once

#include <cstdint>

#include "_CORE/Main/Code/Types/MainState.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CORE::Main {

// Run-time main state. `initialized` is the flag every start-up step waits for.
struct MainData {
    bool showInitialDebug = false;            // authored: log the camera's one-time placement
    MainState state = MainState::None;        // declared; unused
    platform::Ref<platform::Transform> root;  // the scene's root object, found at creation
    std::int32_t timer = 0;                   // persisted in the main record
    std::int32_t count = 0;                   // persisted in the main record
    bool initialized = false;                 // the main start-up flag
    bool canCameraInitialize = false;         // declared; unused

    REFLECT(MainData, showInitialDebug, state, root, timer, count, initialized, canCameraInitialize)
};

} // namespace CORE::Main
