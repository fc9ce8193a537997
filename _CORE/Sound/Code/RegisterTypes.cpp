#include "Core/Registration/SubsystemTypes.h"

#include "_CORE/Sound/Code/SoundFeature.h"
#include "platform/content/TypeRegistry.h"

namespace CORE::Sound {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<SoundSettings>();
    registry.Add<SoundComponent>();
    registry.Add<SoundFeature>();
}

} // namespace CORE::Sound
