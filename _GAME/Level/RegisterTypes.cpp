/*
 * Adds the level types to the platform's type registry.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Basket/BasketRef.h"
#include "_GAME/ChangeMaterialUi/ButtonChangeMaterialRef.h"
#include "_GAME/Character/CharacterRef.h"
#include "_GAME/Item/SnapRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/Level/LevelInitialize.h"
#include "_GAME/Level/LevelStoreLogic.h"
#include "_GAME/ScrollBarUI/UIItemRef.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"

namespace GAME::Level {

void RegisterTypes(platform::TypeRegistry& registry) {
    // LevelRef.h merely forward-declares types its fields refer to, such as SnapRef and BasketRef;
    // the includes above supply their definitions.
    registry.Add<LevelRef>();
    registry.Add<LevelFeature>();
    registry.Add<LevelInitialize>();
    registry.Add<LevelStoreLogic>();
}

} // namespace GAME::Level
