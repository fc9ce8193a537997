/*
 * Records and logs a preset with its game time before the optional device callback, so both happen
 * without one.
 */
#include "platform/services/Haptics.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

void Haptics::Play(HapticPreset preset) {
    _played.push_back({preset, _scene.time.time});
    Log::Debug("haptics: " + std::string(HapticPresetName(preset)) + " impact");
    if (_device) _device(preset);
}

} // namespace platform
