/*
 * Adds the store driver's settings and feature, the driver itself and the logic that keeps the
 * main record to the registry.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_CORE/Store/Code/StoreFeature.h"
#include "_CORE/Store/Code/StoreLogic.h"
#include "_CORE/Store/Code/StoreMainLogic.h"
#include "platform/content/TypeRegistry.h"

namespace CORE::Store {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<StoreSettings>();
    registry.Add<StoreFeature>();
    registry.Add<StoreLogic>();
    registry.Add<StoreMainLogic>();
}

} // namespace CORE::Store
