// WAV files as any bytes: decoded or refused with a reason, in bounded time.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/SoundDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::DecodedSound sound;
    std::string error;
    if (!platform::DecodeWav(std::span<const std::uint8_t>(data, size), sound, error) && error.empty()) __builtin_trap();
    return 0;
}
