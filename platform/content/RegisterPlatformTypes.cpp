#include "platform/content/TypeRegistry.h"

namespace platform {

void RegisterPlatformTypes(TypeRegistry& registry) {
    registry.Add<Transform>();
}

} // namespace platform
