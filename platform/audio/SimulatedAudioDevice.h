#pragma once

#include <cstddef>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceClock.h"
#include "platform/audio/VoiceTable.h"

namespace platform {

// Keeps time for every voice and plays nothing: headless runs and tests. Uses the
// clip's authored length; it never opens the clip's file.
class SimulatedAudioDevice final : public AudioDevice {
public:
    std::string_view Name() const override { return "simulated"; }

    VoiceId Start(AudioClip& clip, const VoiceSettings& settings, float startTime = 0.0f) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override { _voices.Erase(voice); }
    void SetListenerVolume(float volume) override { _listenerVolume = volume; }
    void Advance(float dt) override;

    bool HasEnded(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    float Gain(VoiceId voice) const override;

    // Voices started and not yet stopped, ended ones included.
    std::size_t voiceCount() const { return _voices.size(); }

private:
    struct Voice {
        VoiceClock clock;
        VoiceSettings settings;
        bool paused = false;
    };
    const Voice* Find(VoiceId voice) const;

    VoiceTable<Voice> _voices;
    VoiceId _lastId = 0;
    float _listenerVolume = 1.0f;
};

} // namespace platform
