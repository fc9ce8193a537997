#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Basket/BasketRef.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Basket {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<BasketRef>();
    registry.Add<BasketFeature>();
}

} // namespace GAME::Basket
