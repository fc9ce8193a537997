#pragma once

#include "_CORE/Sound/Code/SoundComponent.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"
#include "platform/core/Slot.h"

namespace CORE::Sound {

// Core sound requests. Every slot holds a do-nothing handler from the start, so
// invokers need not check.
struct SoundEvents {
    platform::Slot<float> OnChangeSoundVolumeValue = platform::NeverEmptySlot<float>();
    platform::Slot<platform::Ref<SoundComponent>> OnPlaySound =
        platform::NeverEmptySlot<platform::Ref<SoundComponent>>();
    platform::Slot<platform::Ref<SoundComponent>> OnPlaySoundLoop =
        platform::NeverEmptySlot<platform::Ref<SoundComponent>>();
    platform::Slot<platform::Ref<SoundComponent>> OnStopSound =
        platform::NeverEmptySlot<platform::Ref<SoundComponent>>();
    platform::Slot<platform::Ref<SoundComponent>> StopSoundLoop =
        platform::NeverEmptySlot<platform::Ref<SoundComponent>>();

    REFLECT(SoundEvents, OnChangeSoundVolumeValue, OnPlaySound, OnPlaySoundLoop, OnStopSound, StopSoundLoop)
};

} // namespace CORE::Sound
