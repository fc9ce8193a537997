/*
 * Turns the bytes of a sound file into interleaved 16-bit samples. DecodeSoundFile reads the file
 * whole and picks a decoder by extension; DecodeWav walks the RIFF chunks, has ReadFormat check
 * the fmt chunk, and converts the data chunk sample by sample through ToInt16. That conversion
 * does no checks of its own: it relies on ReadFormat having limited the encoding and sample size
 * first.
 */
#include "platform/audio/SoundDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace platform {
namespace {

std::uint32_t U16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by
    // 24 would run into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Format {
    std::uint32_t code = 0; // 1 integer PCM, 3 float
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kFloat = 3;
constexpr std::uint32_t kExtensible = 0xFFFE;

std::int16_t ToInt16(const std::uint8_t* p, const Format& f) {
    switch (f.bits) {
    case 8: return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256); // 8-bit WAV is unsigned
    case 16: return static_cast<std::int16_t>(U16(p));
    // Samples are little-endian, so skipping the lowest byte keeps the top 16 bits: bytes 56 34 12
    // (hex) give 0x1234.
    case 24: return static_cast<std::int16_t>(U16(p + 1));
    default: break; // 32
    }
    if (f.code == kFloat) {
        float v;
        const std::uint32_t bits = U32(p);
        std::memcpy(&v, &bits, sizeof v);
        // NaN has to go before the clamp, which would let it through to lround, where the result
        // is unspecified.
        if (!(v == v)) v = 0.0f; // NaN
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return static_cast<std::int16_t>(U16(p + 2));
}

// Returns the reason for refusing the format, or nullopt when it is usable. After success,
// channels is 1 or 2 and bits is 8, 16, 24 or 32, so the divisions in DecodeWav cannot meet a
// zero.
std::optional<std::string> ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& f) {
    if (size < 16) return "fmt chunk too short";
    f.code = U16(p);
    f.channels = static_cast<int>(U16(p + 2));
    f.sampleRate = static_cast<int>(U32(p + 4));
    f.bits = static_cast<int>(U16(p + 14));
    if (f.code == kExtensible) {
        if (size < 26) return "extensible fmt chunk too short";
        f.code = U16(p + 24); // the sub-format GUID starts with the plain format code
    }
    if (f.code != kPcm && f.code != kFloat) return "unsupported encoding " + std::to_string(f.code);
    if (f.channels != 1 && f.channels != 2) return "unsupported channel count " + std::to_string(f.channels);
    // The rate was cast from 32 unsigned bits, so values from 2^31 up arrive negative and are
    // refused here along with zero.
    if (f.sampleRate <= 0) return "bad sample rate";
    const bool intOk = f.code == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floatOk = f.code == kFloat && f.bits == 32;
    if (!intOk && !floatOk) return "unsupported sample size " + std::to_string(f.bits);
    return std::nullopt;
}

} // namespace

bool DecodeWav(std::span<const std::uint8_t> bytes, DecodedSound& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    std::optional<Format> format;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    // A chunk needs its full 8-byte header to be looked at; fewer bytes at the end are ignored.
    // The walk stops at the first data chunk, so fmt has to come before it.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = U32(chunk + 4);
        const std::size_t available = bytes.size() - (at + 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > available) {
                error = "truncated fmt chunk";
                return false;
            }
            Format f;
            if (auto problem = ReadFormat(chunk + 8, size, f)) {
                error = *problem;
                return false;
            }
            format = f;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Writers that stopped early leave a short data chunk; play what is there.
            data = chunk + 8;
            dataSize = std::min<std::size_t>(size, available);
            break;
        }
        // Chunks are padded to an even size. In 64 bits: a size near 2^32 must not wrap
        // round to a step of nothing.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (!format) {
        error = "no fmt chunk";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    const std::size_t sampleBytes = static_cast<std::size_t>(format->bits / 8);
    // Rounds down to whole frames, so a cut-off file cannot end on half a stereo pair. Ten bytes
    // of 16-bit stereo hold 5 samples, which make 2 frames, so 4 samples are kept.
    const std::size_t count = dataSize / sampleBytes / static_cast<std::size_t>(format->channels) *
                              static_cast<std::size_t>(format->channels);
    out.channels = format->channels;
    out.sampleRate = format->sampleRate;
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) out.samples[i] = ToInt16(data + i * sampleBytes, *format);
    return true;
}

bool DecodeSoundFile(const std::filesystem::path& file, DecodedSound& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string ext = file.extension().string();
    // Lower-casing lets ".WAV" match too. The lambda takes unsigned char because tolower is
    // undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".wav") return DecodeWav(bytes, out, error);
    if (ext == ".ogg") return DecodeOggVorbis(bytes, out, error);
    error = "unknown sound file type '" + ext + "'";
    return false;
}

} // namespace platform
