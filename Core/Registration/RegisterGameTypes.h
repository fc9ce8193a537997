#pragma once

namespace platform { class TypeRegistry; }

namespace Core::Registration {

// Registers the platform's and every subsystem's component types; idempotent.
void RegisterGameTypes(platform::TypeRegistry& registry);

} // namespace Core::Registration
