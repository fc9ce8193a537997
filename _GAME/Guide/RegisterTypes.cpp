/*
 * Enters the tutorial's feature and its logic in the type registry the caller passes in.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Guide/GuideFeature.h"
#include "_GAME/Guide/GuideLogic.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Guide {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<GuideFeature>();
    registry.Add<GuideLogic>();
}

} // namespace GAME::Guide
