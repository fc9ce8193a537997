#pragma once

#include "_CORE/Vibration/Code/Types/VibrationState.h"
#include "_CORE/Vibration/Code/Types/VibrationType.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"

namespace CORE::Vibration {

// Haptics requests. Every slot holds a do-nothing handler from the start, so
// invokers need not check.
struct VibrationEvents {
    platform::Slot<VibrationState> OnChangeVibrationState = platform::NeverEmptySlot<VibrationState>();
    platform::Slot<VibrationType> OnVibrationPlay = platform::NeverEmptySlot<VibrationType>();

    REFLECT(VibrationEvents, OnChangeVibrationState, OnVibrationPlay)
};

} // namespace CORE::Vibration
