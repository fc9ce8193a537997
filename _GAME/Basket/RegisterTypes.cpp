/*
 * Enters the basket reference, the stage's shared data and slots, and the two logics that work on
 * them into the type registry passed in.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Basket/BasketControlLogic.h"
#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Basket/BasketItemsOnSceenLogic.h"
#include "_GAME/Basket/BasketRef.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Basket {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<BasketRef>();
    registry.Add<BasketFeature>();
    registry.Add<BasketItemsOnSceenLogic>();
    registry.Add<BasketControlLogic>();
}

} // namespace GAME::Basket
