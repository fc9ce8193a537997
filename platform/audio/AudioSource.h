#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

class AudioSystem;

// Plays one clip at a time through the scene's AudioSystem. The fields may be edited
// while it plays: volume, pitch and loop reach the voice at the end of the frame; a
// new clip is taken at the next Play. A source that is disabled, deactivated or
// destroyed stops.
class AudioSource final : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;     // 0 … 1
    float pitch = 1.0f;      // playback rate; negative plays forwards at |pitch|
    bool loop = false;
    bool playOnAwake = false; // Play at start
    REFLECT(AudioSource, clip, volume, pitch, loop, playOnAwake)

    // From the beginning, also when playing or paused. Does nothing without a live
    // clip, on a template or while not active and enabled.
    void Play();
    void Stop();    // position back to 0
    void Pause();   // holds the position; isPlaying turns false
    void UnPause(); // goes on from the held position
    bool isPlaying() const { return _state.voice != 0 && !_state.paused; }
    bool isPaused() const { return _state.voice != 0 && _state.paused; }
    float time() const { return _state.time; } // seconds into the clip, as of the last audio update

    void OnStart() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    // Belongs to this instance alone: a copy made by Instantiate starts silent.
    struct State {
        VoiceId voice = 0;
        bool paused = false;
        float time = 0.0f;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) = delete;
        void Reset() { voice = 0; paused = false; time = 0.0f; }
    };
    State _state;
};

} // namespace platform
