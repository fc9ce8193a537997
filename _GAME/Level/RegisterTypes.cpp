#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Level/LevelFeature.h"
#include "_GAME/Level/LevelInitialize.h"
#include "_GAME/Level/LevelStoreLogic.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Level {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<LevelRef>();
    registry.Add<LevelFeature>();
    registry.Add<LevelInitialize>();
    registry.Add<LevelStoreLogic>();
}

} // namespace GAME::Level
