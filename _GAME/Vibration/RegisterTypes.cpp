/*
 * Adds the vibration event holder and the logic that listens to it to the registry passed in.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Vibration/VibractionGameLogic.h"
#include "_GAME/Vibration/VibrationGameFeature.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Vibration {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<VibrationGameFeature>();
    registry.Add<VibractionGameLogic>();
}

} // namespace GAME::Vibration
