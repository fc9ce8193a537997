/*
 * Registers RagdollHandler; the static helper classes of this namespace are not components.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "Core/Extentions/RagdollHandler.h"
#include "platform/content/TypeRegistry.h"

namespace Core::Extentions {

void RegisterTypes(platform::TypeRegistry& registry) { registry.Add<RagdollHandler>(); }

} // namespace Core::Extentions
