#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {

class AudioClip;

// A voice is one playback of a clip on a device. Ids are never reused, so a stale id
// simply names nothing; 0 is no voice.
using VoiceId = std::uint32_t;

// What a source asks of its voice; sent again every frame so edits take effect.
struct VoiceSettings {
    float volume = 1.0f; // the source's own volume; the device multiplies it by the listener volume
    float pitch = 1.0f;  // playback rate; a negative pitch plays forwards at |pitch|
    bool loop = false;
};

// Where sound goes: an OpenAL output, or a clock that only keeps time. Both give the
// same observable behaviour: a voice advances by its playing time × |pitch|, a looping
// voice wraps at the clip's length, any other voice ends there.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual std::string_view Name() const = 0;

    // Starts `clip` at `startTime` seconds. A device that decodes the clip's file
    // writes the decoded length back into `clip.length`.
    virtual VoiceId Start(AudioClip& clip, const VoiceSettings& settings, float startTime = 0.0f) = 0;
    virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0; // a paused voice holds its position
    virtual void Stop(VoiceId voice) = 0;                   // ends and forgets the voice

    // Every voice's gain is its volume × this, applied at once.
    virtual void SetListenerVolume(float volume) = 0;

    // Once per frame: `dt` seconds of game time have passed.
    virtual void Advance(float dt) = 0;

    // A voice that ended (or is unknown) reports ended, position 0 and gain 0.
    virtual bool HasEnded(VoiceId voice) const = 0;
    virtual float Position(VoiceId voice) const = 0; // seconds into the clip
    virtual float Gain(VoiceId voice) const = 0;     // what the output applies: volume × listener volume
};

// The device the app should use: the simulated one for headless runs; for the window
// an OpenAL output, or the simulated one (with one log line) when none opens.
// `contentDir` is where clip files ("audio/x.wav") are read from.
std::unique_ptr<AudioDevice> MakeDefaultDevice(bool headless, const std::filesystem::path& contentDir);

} // namespace platform
