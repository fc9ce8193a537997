// The one translation unit that compiles stb_vorbis (the Debian header carries the
// implementation). It is found on the system include path, so its own warnings stay out
// of ours.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <vector>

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

// All of stb_vorbis's memory comes from one buffer of ours: a hostile stream's codebooks
// could otherwise ask for gigabytes, and some of its error paths forget what they
// allocated. Too small a buffer is an out-of-memory error, so it grows to a bound.
bool DecodeOggVorbis(std::span<const std::uint8_t> bytes, DecodedSound& out, std::string& error) {
    constexpr std::size_t kFirstBuffer = 256 * 1024, kLargestBuffer = 64 * 1024 * 1024;
    if (!CommentLengthsFit(bytes) || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    std::vector<char> memory;
    stb_vorbis* vorbis = nullptr;
    int code = VORBIS__no_error;
    for (std::size_t size = kFirstBuffer; !vorbis && size <= kLargestBuffer; size *= 4) {
        memory.assign(size, 0);
        const stb_vorbis_alloc alloc{memory.data(), static_cast<int>(memory.size())};
        vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &alloc);
        if (!vorbis && code != VORBIS_outofmem) break;
    }
    if (!vorbis) {
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels != 1 && info.channels != 2) {
        stb_vorbis_close(vorbis);
        error = "unsupported channel count " + std::to_string(info.channels);
        return false;
    }
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.samples.clear();
    std::vector<short> chunk(4096 * static_cast<std::size_t>(info.channels));
    while (true) {
        const int frames = stb_vorbis_get_samples_short_interleaved(vorbis, info.channels, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + frames * info.channels);
    }
    stb_vorbis_close(vorbis); // frees nothing of ours: everything is in `memory`
    if (out.sampleRate <= 0) {
        error = "bad sample rate";
        return false;
    }
    return true;
}

} // namespace platform
