#include "Core/Registration/SubsystemTypes.h"

#include "_GAME/Guide/GuideFeature.h"
#include "platform/content/TypeRegistry.h"

namespace GAME::Guide {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<GuideFeature>();
}

} // namespace GAME::Guide
