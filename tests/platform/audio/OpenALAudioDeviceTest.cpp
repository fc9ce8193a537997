/*
 * Checks the OpenAL device directly, with no scene or AudioSource in between. The fixture writes a
 * short tone into a folder of its own, opens a device on that folder and points a clip at the
 * file; the tests then start voices on the clip and let real time pass. Running voices are
 * therefore checked against bounds, while gains and held positions are compared as values. The
 * last test uses a clip with no file behind it, whose voices are moved by Advance.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/core/Log.h"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

// Writes a 16-bit mono tone as a WAV file.
void WriteTone(const std::filesystem::path& file, float seconds, int rate = 22050) {
    // 0.2 s at 22050 Hz gives 4410 samples, two bytes each.
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate));
    std::filesystem::create_directories(file.parent_path());
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // These write integers in the host's byte order, which is the one WAV needs on a little-endian
    // machine.
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out the tag and the size field themselves: 44 header bytes less 8 is
    // 36, plus the samples. For 4410 samples that is 8856.
    u32(36 + frames * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // A format block of 16 bytes follows: PCM, one channel, the rate, bytes per second, bytes per
    // frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(frames * 2);
    std::fwrite(samples.data(), 2, frames, f);
    std::fclose(f);
}

// A machine without a sound card still has OpenAL Soft's null output, which mixes in
// real time: enough to check positions, gains and ends. A chosen driver is respected.
std::unique_ptr<OpenALAudioDevice> OpenDevice(const std::filesystem::path& contentDir) {
    // The final zero keeps a value that is already set. This has to come before Open, because
    // OpenAL Soft reads the variable when it chooses its output.
    setenv("ALSOFT_DRIVERS", "null", 0);
    return OpenALAudioDevice::Open(contentDir);
}

class OpenALAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("tidyroom-openal-" + std::to_string(::getpid()));
        WriteTone(dir / "audio/tone.wav", 0.2f);
        device = OpenDevice(dir);
        // A skip returns from SetUp and the test body does not run, but TearDown still does, with
        // a null device.
        if (!device) GTEST_SKIP() << "no OpenAL output device";
        tone.file = "audio/tone.wav";
        tone.length = 5.0f; // wrong on purpose: the decoded file has the last word
    }
    void TearDown() override {
        // The device goes first, so nothing is using the folder when it is removed.
        device.reset();
        std::filesystem::remove_all(dir);
    }
    // Real time passes on the output; waits until `voice` ends or `limit` is over.
    bool WaitForEnd(VoiceId voice, std::chrono::milliseconds limit) {
        const auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            if (device->HasEnded(voice)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One last look, so a voice that ended during the final sleep still counts.
        return device->HasEnded(voice);
    }

    std::filesystem::path dir;
    std::unique_ptr<OpenALAudioDevice> device;
    AudioClip tone;
};

TEST_F(OpenALAudioDeviceTest, PlaysTheClipFileToItsEndWhileALoopGoesOn) {
    const auto started = Clock::now();
    const VoiceId once = device->Start(tone, {.volume = 1.0f, .pitch = 1.0f, .loop = false});
    const VoiceId looping = device->Start(tone, {.volume = 1.0f, .pitch = 1.0f, .loop = true});
    // Start replaced the authored 5.0 in the clip itself, so the caller's object changes.
    EXPECT_FLOAT_EQ(tone.length, 0.2f) << "length read from the file";
    EXPECT_FALSE(device->HasEnded(once));
    EXPECT_LT(device->Position(once), 0.2f);

    ASSERT_TRUE(WaitForEnd(once, std::chrono::milliseconds(3000)));
    // The bound is 150 ms and not 200 to leave slack for how coarsely the output reports time.
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(150)) << "it plays for about its length";
    EXPECT_EQ(device->Position(once), 0.0f);
    // At least 250 ms have now passed since the start, more than one pass of the 0.2 s tone. A
    // position still under 0.2 s shows that the loop wrapped.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(device->HasEnded(looping));
    EXPECT_LT(device->Position(looping), 0.2f);

    device->Stop(looping);
    EXPECT_TRUE(device->HasEnded(looping));
}

TEST_F(OpenALAudioDeviceTest, GainIsVolumeTimesListenerVolume) {
    const VoiceId voice = device->Start(tone, {.volume = 0.5f, .pitch = 1.0f, .loop = true});
    EXPECT_FLOAT_EQ(device->Gain(voice), 0.5f);
    device->SetListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(device->Gain(voice), 0.25f);
    // Update replaces the voice's own settings and leaves the listener volume in force: 1.0 * 0.5
    // = 0.5.
    device->Update(voice, {.volume = 1.0f, .pitch = 1.5f, .loop = true});
    EXPECT_FLOAT_EQ(device->Gain(voice), 0.5f);
    device->SetListenerVolume(0.0f);
    EXPECT_FLOAT_EQ(device->Gain(voice), 0.0f);
    EXPECT_FALSE(device->HasEnded(voice)) << "muted, not stopped";
}

TEST_F(OpenALAudioDeviceTest, PausedVoiceHoldsItsPosition) {
    const VoiceId voice = device->Start(tone, {.volume = 1.0f, .pitch = 1.0f, .loop = false}, 0.05f);
    device->SetPaused(voice, true);
    const float held = device->Position(voice);
    // Some sound may play between Start and SetPaused, so the start offset is only a lower bound.
    // From here on the position must not move.
    EXPECT_GE(held, 0.05f);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // longer than the clip
    EXPECT_FALSE(device->HasEnded(voice));
    EXPECT_FLOAT_EQ(device->Position(voice), held);
    device->SetPaused(voice, false);
    EXPECT_TRUE(WaitForEnd(voice, std::chrono::milliseconds(3000)));
}

TEST_F(OpenALAudioDeviceTest, UnreadableClipLogsOnceAndTimesItsAuthoredLength) {
    LogCapture log;
    AudioClip missing;
    missing.file = "audio/missing.wav";
    missing.length = 1.0f;
    const VoiceId first = device->Start(missing, {});
    const VoiceId second = device->Start(missing, {.volume = 1.0f, .pitch = 2.0f, .loop = false});
    // Two voices were started on the clip, yet the failure is reported once.
    EXPECT_EQ(log.Count("audio: cannot load audio/missing.wav: cannot open the file"), 1);
    EXPECT_FLOAT_EQ(missing.length, 1.0f);

    // These voices have no decoded sound and follow the time handed in, so the position is a plain
    // sum: 0.6 s, then 0.6 + 0.4 reaches the authored 1 s.
    device->Advance(0.6f);
    EXPECT_FALSE(device->HasEnded(first));
    EXPECT_FLOAT_EQ(device->Position(first), 0.6f);
    EXPECT_TRUE(device->HasEnded(second)) << "1 s at pitch 2 is over after 0.5 s";
    device->Advance(0.4f);
    EXPECT_TRUE(device->HasEnded(first));
}

} // namespace
