#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A whole sound in memory as 16-bit samples, channels interleaved.
struct DecodedSound {
    int channels = 0;   // 1 or 2
    int sampleRate = 0; // frames per second
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }
};

// Each returns false and says why in `error` on a file it cannot read; `out` is then
// left unspecified.
// WAV: RIFF/WAVE with integer PCM of 8, 16, 24 or 32 bits, or 32-bit float; mono or stereo.
bool DecodeWav(std::span<const std::uint8_t> bytes, DecodedSound& out, std::string& error);
// Ogg Vorbis, mono or stereo.
bool DecodeOggVorbis(std::span<const std::uint8_t> bytes, DecodedSound& out, std::string& error);
// Picks the decoder by the file's extension (.wav, .ogg).
bool DecodeSoundFile(const std::filesystem::path& file, DecodedSound& out, std::string& error);

} // namespace platform
