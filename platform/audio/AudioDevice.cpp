/*
 * Chooses where sound goes, falling back to the simulated device when OpenAL opens nothing, so
 * every path returns a device and the caller needs no null check.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/OpenALAudioDevice.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<AudioDevice> MakeDefaultDevice(bool headless, const std::filesystem::path& contentDir) {
    if (headless) return std::make_unique<SimulatedAudioDevice>();
    if (auto device = OpenALAudioDevice::Open(contentDir)) return device;
    Log::Warning("audio: no OpenAL output device could be opened; sound is simulated");
    return std::make_unique<SimulatedAudioDevice>();
}

} // namespace platform
