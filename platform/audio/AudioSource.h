#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

class AudioSource final : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    REFLECT(AudioSource, clip, volume, pitch, loop, playOnAwake)

    void Play() { _playing = true; _time = 0.0f; }
    void Stop() { _playing = false; _time = 0.0f; }
    bool isPlaying() const { return _playing; }
    float time() const { return _time; }

private:
    bool _playing = false;
    float _time = 0.0f; // playback position, seconds
};

} // namespace platform
