#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace platform {

// Plays voices on the default OpenAL output. Each clip file is decoded once (WAV or
// Ogg Vorbis) into a buffer kept for the device's lifetime; each voice is one source,
// not positioned (no distance or panning), with gain = volume × listener volume.
// Playing time passes in real time on the output; HasEnded and Position read the
// source back. A clip whose file cannot be loaded logs one error and then plays
// silently for its authored length, so the game still sees it end.
// OpenAL has one current context per process: use one device at a time.
class OpenALAudioDevice final : public AudioDevice {
public:
    // Null when no output device opens.
    static std::unique_ptr<OpenALAudioDevice> Open(std::filesystem::path contentDir);
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

    std::string_view Name() const override;

    VoiceId Start(AudioClip& clip, const VoiceSettings& settings, float startTime = 0.0f) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    void SetListenerVolume(float volume) override;
    void Advance(float dt) override;

    bool HasEnded(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    float Gain(VoiceId voice) const override;

private:
    struct Impl;
    explicit OpenALAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace platform
