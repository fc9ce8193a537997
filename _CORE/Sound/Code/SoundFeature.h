#pragma once

#include <vector>

#include "_CORE/Sound/Code/Settings/SoundSettings.h"
#include "_CORE/Sound/Code/SoundComponent.h"
#include "_CORE/Sound/Code/Types/SoundData.h"
#include "_CORE/Sound/Code/Types/SoundEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"

namespace CORE::Sound {

class SoundFeature final : public platform::Component {
public:
    platform::Ref<SoundSettings> settings;
    SoundData data;
    SoundEvents events;
    platform::Ref<SoundComponent> CurrentSound;            // the music clip now playing
    platform::Ref<SoundComponent> PrevSound;               // the music clip played before it
    std::vector<platform::Ref<SoundComponent>> SoundList;  // authored music clips; at least two
    platform::Ref<SoundComponent> ItemPickUpSound;
    platform::Ref<SoundComponent> ItemInstallSound;
    platform::Ref<SoundComponent> ItemSnapSound;       // a snap place takes hold of the dragged item
    platform::Ref<SoundComponent> TrashInBasketSound;  // the basket takes a piece of rubbish
    platform::Ref<SoundComponent> ChoiceAppliedSound;  // a material-stage choice changes the room
    platform::Ref<SoundComponent> LevelWinSound;       // the last bar item is placed

    platform::Slot<> PlayPickUpItemSoundEvent;
    platform::Slot<> PlayInstallItemSoundEvent;
    platform::Slot<> PlaySnapItemSoundEvent;
    platform::Slot<> PlayTrashInBasketSoundEvent;
    platform::Slot<> PlayChoiceAppliedSoundEvent;
    platform::Slot<> PlayLevelWinSoundEvent;
    platform::Slot<bool> SetVolumeEvent; // IsSoundOn

    REFLECT(SoundFeature, settings, data, events, CurrentSound, PrevSound, SoundList, ItemPickUpSound,
            ItemInstallSound, ItemSnapSound, TrashInBasketSound, ChoiceAppliedSound, LevelWinSound,
            PlayPickUpItemSoundEvent, PlayInstallItemSoundEvent, PlaySnapItemSoundEvent, PlayTrashInBasketSoundEvent,
            PlayChoiceAppliedSoundEvent, PlayLevelWinSoundEvent, SetVolumeEvent)
};

} // namespace CORE::Sound
