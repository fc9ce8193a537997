/*
 * Feeds the sound decoders bytes built in memory or read from disk, and checks that each input
 * becomes 16-bit samples or is refused with a usable reason. MakeWav turns a WavFormat into a file
 * image, and two tables of such images drive DecodeWav. The later tests decode an Ogg stream, go
 * through DecodeSoundFile to see how the extension picks a decoder, and compare the shipped clip
 * templates with their sound files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundDecoder.h"
#include "support/TestWorld.h"

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Shifts put the low byte first whatever the host's byte order, as WAV requires: 0x1234 becomes 34
// 12. Bits above the sixteenth are dropped.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFFu);
    Put16(b, v >> 16);
}
// Copies exactly four bytes, so a tag must have four characters; that is why "fmt " ends in a
// space.
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The defaults describe a plain 16-bit mono PCM file, so a case names only what differs.
// Designated initialisers must follow the order of these fields.
struct WavFormat {
    std::uint32_t code = 1; // 1 PCM, 3 float, 0xFFFE extensible
    // Written only when `code` is 0xFFFE; the real encoding then stands here.
    std::uint32_t subCode = 1;
    std::uint32_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint32_t bits = 16;
    Bytes data{};
    std::uint32_t declaredDataSize = 0; // 0: the real size
    bool oddChunkBeforeData = false;
    bool withFmt = true;
    bool withData = true;
};

Bytes MakeWav(const WavFormat& s) {
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0); // the RIFF size is not trusted by readers; ours ignores it too
    PutTag(b, "WAVE");
    if (s.withFmt) {
        const bool extensible = s.code == 0xFFFE;
        PutTag(b, "fmt ");
        // The extensible form adds 24 bytes to the usual 16: extra size 2, valid bits 2, channel
        // mask 4 and a 16-byte GUID that begins with the sub-format code.
        Put32(b, extensible ? 40 : 16);
        Put16(b, s.code);
        Put16(b, s.channels);
        Put32(b, s.rate);
        // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
        Put32(b, s.rate * s.channels * s.bits / 8);
        Put16(b, s.channels * s.bits / 8);
        Put16(b, s.bits);
        if (extensible) {
            Put16(b, 22);
            Put16(b, s.bits);
            Put32(b, 0);
            Put16(b, s.subCode);
            b.insert(b.end(), 14, 0); // rest of the sub-format GUID
        }
    }
    if (s.oddChunkBeforeData) {
        PutTag(b, "LIST");
        // The size says 3 but 4 bytes follow, because chunks start at even offsets. A reader that
        // skipped only 3 would look for the next tag one byte early.
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0}); // 3 bytes and the pad byte
    }
    if (s.withData) {
        PutTag(b, "data");
        // A nonzero declared size lets the header claim more data than the file holds.
        Put32(b, s.declaredDataSize ? s.declaredDataSize : static_cast<std::uint32_t>(s.data.size()));
        b.insert(b.end(), s.data.begin(), s.data.end());
    }
    return b;
}

Bytes Int16s(std::initializer_list<std::int16_t> values) {
    Bytes b;
    // The cast keeps the two's complement bits, so -1000 is stored as 0xFC18.
    for (std::int16_t v : values) Put16(b, static_cast<std::uint16_t>(v));
    return b;
}
Bytes Floats(std::initializer_list<float> values) {
    Bytes b;
    for (float v : values) {
        std::uint32_t u;
        // Copies the bit pattern without converting the value: 0.5f goes out as 00 00 00 3F.
        std::memcpy(&u, &v, sizeof u);
        Put32(b, u);
    }
    return b;
}

TEST(SoundDecoder, DecodesTheWavEncodingsToSixteenBitSamples) {
    struct Case {
        const char* name;
        Bytes wav;
        int channels;
        std::vector<std::int16_t> samples;
    };
    // How the expected samples come about: 8-bit values are centred on 128 and scaled by 256, so
    // 255 gives 127 * 256 = 32512. 24-bit and 32-bit values lose their low bits: 0x001000 becomes
    // 16 and 0x12340000 becomes 0x1234. Floats are clamped to -1..1 and scaled by 32767, so 0.5 is
    // 16383.5 and rounds to 16384. In the short chunk three samples make one whole stereo frame,
    // and the third is dropped.
    const std::vector<Case> cases = {
        {"16-bit mono", MakeWav({.data = Int16s({0, 1000, -1000, 32767, -32768})}), 1, {0, 1000, -1000, 32767, -32768}},
        {"8-bit is unsigned", MakeWav({.bits = 8, .data = {128, 255, 0}}), 1, {0, 32512, -32768}},
        {"24-bit stereo keeps the top bits", MakeWav({.channels = 2, .bits = 24, .data = {0x00, 0x10, 0x00, 0xFF, 0xFF, 0xFF}}),
         2, {16, -1}},
        {"32-bit integer", MakeWav({.bits = 32, .data = {0, 0, 0x34, 0x12}}), 1, {0x1234}},
        {"float, clamped", MakeWav({.code = 3, .bits = 32, .data = Floats({0.5f, -1.0f, 2.0f})}), 1, {16384, -32767, 32767}},
        {"extensible", MakeWav({.code = 0xFFFE, .data = Int16s({7, -7})}), 1, {7, -7}},
        {"odd chunk before the data", MakeWav({.data = Int16s({5}), .oddChunkBeforeData = true}), 1, {5}},
        {"short data chunk keeps whole frames",
         MakeWav({.channels = 2, .data = Int16s({1, 2, 3}), .declaredDataSize = 400}), 2, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedSound sound;
        std::string error;
        ASSERT_TRUE(DecodeWav(c.wav, sound, error)) << error;
        EXPECT_EQ(sound.channels, c.channels);
        // No case sets a rate, so the default from WavFormat must come through.
        EXPECT_EQ(sound.sampleRate, 22050);
        EXPECT_EQ(sound.samples, c.samples);
    }
}

TEST(SoundDecoder, RejectsWhatItCannotPlayWithAReason) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // Each reason is a fragment the message must contain, which shows the input failed at the
    // intended check. The "OggS" case carries a valid WAVE tag, so only its first tag is wrong.
    // The last size is 0xFFFFFFF8: adding the 8-byte chunk header in 32 bits wraps to 0, and a
    // reader doing that would never move on. The search has to end and report the fmt chunk as
    // absent.
    const std::vector<Case> cases = {
        {"not RIFF", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "RIFF"},
        {"too short", Bytes{'R', 'I', 'F', 'F'}, "RIFF"},
        {"no fmt", MakeWav({.data = Int16s({1}), .withFmt = false}), "fmt"},
        {"no data", MakeWav({.withData = false}), "data"},
        {"ADPCM", MakeWav({.code = 2, .data = Int16s({1})}), "encoding"},
        {"extensible ADPCM", MakeWav({.code = 0xFFFE, .subCode = 2, .data = Int16s({1})}), "encoding"},
        {"three channels", MakeWav({.channels = 3, .data = Int16s({1, 2, 3})}), "channel"},
        {"12-bit", MakeWav({.bits = 12, .data = Int16s({1})}), "sample size"},
        {"64-bit float", MakeWav({.code = 3, .bits = 64, .data = Bytes(8, 0)}), "sample size"},
        {"chunk size near 2^32", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T', 0xF8, 0xFF, 0xFF, 0xFF},
         "fmt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedSound sound;
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, sound, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A short Vorbis tone (0.1 s, mono, 8 kHz) decodes whole; a cut-off stream is refused.
TEST(SoundDecoder, DecodesOggVorbisAndRefusesABrokenStream) {
    std::ifstream in(std::string(TIDYROOM_CONTENT_DIR) + "/../tests/fuzz/corpus/ogg/tone.ogg", std::ios::binary);
    const Bytes ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives an empty vector, so this stops the test before decoding,
    // and it guarantees the 60 bytes cut off below.
    ASSERT_GT(ogg.size(), 100u);
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(DecodeOggVorbis(ogg, sound, error)) << error;
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.sampleRate, 8000);
    EXPECT_EQ(sound.frames(), 800u);
    // `sound` still holds the earlier result here, so only the return value and the error are
    // checked.
    EXPECT_FALSE(DecodeOggVorbis(Bytes(ogg.begin(), ogg.begin() + 60), sound, error));
    EXPECT_NE(error.find("Ogg Vorbis"), std::string::npos) << error;
}

TEST(SoundDecoder, FileDecoderPicksByExtensionAndReportsBadFiles) {
    const auto dir = std::filesystem::temp_directory_path() / ("tidyroom-decoder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the path is returned.
    auto write = [&](const std::string& name, const Bytes& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
        return dir / name;
    };
    const Bytes wav = MakeWav({.rate = 8000, .data = Int16s({1, 2, 3, 4})});

    DecodedSound sound;
    std::string error;
    // The upper-case extension must be matched as .wav. Four samples at 8000 Hz last 0.0005 s.
    ASSERT_TRUE(DecodeSoundFile(write("upper.WAV", wav), sound, error)) << error;
    EXPECT_FLOAT_EQ(sound.length(), 4.0f / 8000.0f);

    // The same valid WAV bytes go out under each name, so a refusal here and for .mp3 can only
    // come from the extension.
    EXPECT_FALSE(DecodeSoundFile(write("wav-named.ogg", wav), sound, error)) << "an .ogg goes to the Vorbis decoder";
    EXPECT_NE(error.find("Vorbis"), std::string::npos) << error;
    EXPECT_FALSE(DecodeSoundFile(write("tune.mp3", wav), sound, error));
    EXPECT_NE(error.find(".mp3"), std::string::npos) << error;
    EXPECT_FALSE(DecodeSoundFile(dir / "missing.wav", sound, error));
    EXPECT_NE(error.find("open"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// The shipped clips: each template loads, and its authored length is the file's, since
// headless runs time sounds by the template alone.
TEST(SoundDecoder, ShippedClipsMatchTheirFiles) {
    testsupport::TestWorld world;
    const std::filesystem::path audioDir = std::filesystem::path(TIDYROOM_CONTENT_DIR) / "audio";
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(audioDir)) {
        // The folder holds other files beside the templates, and only the templates are loaded.
        if (entry.path().extension() != ".json") continue;
        const std::string file = "audio/" + entry.path().filename().string();
        SCOPED_TRACE(file);
        const AudioClip* clip = world.content().LoadTemplate(file).root()->GetComponent<AudioClip>();
        ASSERT_NE(clip, nullptr);
        DecodedSound sound;
        std::string error;
        ASSERT_TRUE(DecodeSoundFile(std::filesystem::path(TIDYROOM_CONTENT_DIR) / clip->file, sound, error)) << error;
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.sampleRate, 22050);
        // One sample at 22050 Hz lasts about 0.000045 s, so this tolerance still catches a length
        // that is off by a single sample.
        EXPECT_NEAR(sound.length(), clip->length, 1e-5);
        ++clips;
    }
    // The count also keeps the test from passing when the loop found no templates at all.
    EXPECT_GE(clips, 2) << "music needs at least two clips to avoid repeats";
}

} // namespace
