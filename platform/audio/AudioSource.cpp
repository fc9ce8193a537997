/*
 * Passes playback requests on to the scene's AudioSystem; a nonzero voice id in _state marks a
 * held voice, and Pause, UnPause and Stop depend on it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

void AudioSource::Play() {
    Scene* scene = gameObject().scene();
    if (!scene) return;
    // A play that cannot start still ends the voice held from before.
    if (!IsActiveAndEnabled() || !clip) {
        Stop();
        return;
    }
    scene->System<AudioSystem>().Play(*this);
}

void AudioSource::Stop() {
    // Without a voice no scene is looked up, so this also works where there is none.
    if (_state.voice) gameObject().scene()->System<AudioSystem>().Stop(*this);
    _state.Reset();
}

void AudioSource::Pause() {
    if (_state.voice && !_state.paused) gameObject().scene()->System<AudioSystem>().SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (_state.voice && _state.paused) gameObject().scene()->System<AudioSystem>().SetPaused(*this, false);
}

void AudioSource::OnStart() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace platform
