/*
 * Adds the sound subsystem's component types to the registry: the settings, the playable sound,
 * the feature that holds the shared state and events, and the four logics that work through that
 * feature.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_CORE/Sound/Code/ButtonClickSoundLogic.h"
#include "_CORE/Sound/Code/SoundControllerLogic.h"
#include "_CORE/Sound/Code/SoundFeature.h"
#include "_CORE/Sound/Code/SoundsLogic.h"
#include "_CORE/Sound/Code/StoreSoundLogic.h"
#include "platform/content/TypeRegistry.h"

namespace CORE::Sound {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<SoundSettings>();
    registry.Add<SoundComponent>();
    registry.Add<SoundFeature>();
    registry.Add<SoundsLogic>();
    registry.Add<StoreSoundLogic>();
    registry.Add<SoundControllerLogic>();
    registry.Add<ButtonClickSoundLogic>();
}

} // namespace CORE::Sound
