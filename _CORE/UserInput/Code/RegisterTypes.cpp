/*
 * Adds the settings, feature and logic components of touch input to the type registry; InputData
 * gets no entry of its own here.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_CORE/UserInput/Code/InputFeature.h"
#include "_CORE/UserInput/Code/InputLogic.h"
#include "platform/content/TypeRegistry.h"

namespace CORE::UserInput {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<InputSettings>();
    registry.Add<InputFeature>();
    registry.Add<InputLogic>();
}

} // namespace CORE::UserInput
