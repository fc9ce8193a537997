// The one translation unit that compiles stb_vorbis (the Debian header carries the
// implementation). It is found on the system include path, so its own warnings stay out
// of ours.
#include <cstdlib>

#include <stb/stb_vorbis.h>

#include "platform/audio/SoundDecoder.h"

namespace platform {

bool DecodeOggVorbis(std::span<const std::uint8_t> bytes, DecodedSound& out, std::string& error) {
    int channels = 0;
    int rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames < 0 || !samples) {
        std::free(samples);
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    if (channels != 1 && channels != 2) {
        std::free(samples);
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    out.channels = channels;
    out.sampleRate = rate;
    out.samples.assign(samples, samples + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::free(samples);
    return true;
}

} // namespace platform
