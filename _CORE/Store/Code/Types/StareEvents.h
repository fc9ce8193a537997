#pragma once

#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"

namespace CORE::Store {

// When record owners save and load. Never empty, so invokers need not check.
struct StareEvents {
    platform::Slot<> OnSave = platform::NeverEmptySlot<>();
    platform::Slot<> OnLoad = platform::NeverEmptySlot<>();

    REFLECT(StareEvents, OnSave, OnLoad)
};

} // namespace CORE::Store
