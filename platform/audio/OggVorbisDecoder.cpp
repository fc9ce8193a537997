// The one translation unit that compiles stb_vorbis (the Debian header carries the
// implementation). It is found on the system include path, so its own warnings stay out
// of ours.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

#include <stb/stb_vorbis.h>

#include "platform/audio/SoundDecoder.h"

namespace platform {

namespace {

// stb_vorbis 1.22 trusts the lengths in the comment header and allocates and writes by
// them. Each must fit in what is left of the stream, which holds for every real file.
bool CommentLengthsFit(std::span<const std::uint8_t> bytes) {
    static const std::uint8_t kTag[] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    const auto found = std::search(bytes.begin(), bytes.end(), std::begin(kTag), std::end(kTag));
    if (found == bytes.end()) return true; // no comment header: stb refuses the stream itself
    std::size_t at = static_cast<std::size_t>(found - bytes.begin()) + sizeof kTag;
    const auto next = [&](std::uint32_t& value) {
        if (at + 4 > bytes.size()) return false;
        value = static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
                (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
        at += 4;
        return true;
    };
    std::uint32_t vendor = 0, count = 0;
    if (!next(vendor) || vendor > bytes.size() - at) return false;
    at += vendor;
    if (!next(count) || count > (bytes.size() - at) / 4) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        if (!next(length) || length > bytes.size() - at) return false;
        at += length;
    }
    return true;
}

} // namespace

bool DecodeOggVorbis(std::span<const std::uint8_t> bytes, DecodedSound& out, std::string& error) {
    if (!CommentLengthsFit(bytes) || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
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
