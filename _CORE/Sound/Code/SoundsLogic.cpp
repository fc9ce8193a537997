/*
 * Answers the play, loop, stop and volume requests raised on SoundFeature's events. PlaySound
 * writes the sound's configuration onto its audio source before starting it, while PlaySoundLoop
 * starts the source with whatever clip, volume and pitch it already holds.
 */
#include "_CORE/Sound/Code/SoundsLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "_CORE/Sound/Code/SoundFeature.h"
#include "platform/core/Scene.h"

namespace CORE::Sound {

void SoundsLogic::OnCreate() {
    _feature = Require<SoundFeature>();
    _feature->events.OnChangeSoundVolumeValue.Add(this, &SoundsLogic::ChangeSoundVolumeValue);
    _feature->events.OnPlaySound.Add(this, &SoundsLogic::PlaySound);
    _feature->events.OnPlaySoundLoop.Add(this, &SoundsLogic::PlaySoundLoop);
    _feature->events.OnStopSound.Add(this, &SoundsLogic::StopSound);
}

void SoundsLogic::ChangeSoundVolumeValue(float value) {
    _feature->data.currentSoundVolume = std::clamp(value, 0.0f, 1.0f);
}

float SoundsLogic::DrawPitch(const SoundComponent& sound) {
    const float low = sound.config.pitch + sound.config.randomPitchMin;
    const float high = sound.config.pitch + sound.config.randomPitchMax;
    // With pitch 1 and offsets -0.1 and 0.2 the range is 0.9 to 1.2. Equal or reversed offsets
    // give the low end without a draw, since the distribution needs its bounds in order.
    if (high <= low) return low;
    // A real distribution's range is half open; widen it by one step so the top end can come too.
    std::uniform_real_distribution<float> draw(low, std::nextafter(high, std::numeric_limits<float>::max()));
    // The cap keeps the widened upper bound from ever being returned.
    return std::min(draw(scene().random.Engine()), high);
}

void SoundsLogic::PlaySound(platform::Ref<SoundComponent> sound) {
    if (!sound || !sound->audioSource) return;
    platform::AudioSource& source = *sound->audioSource;
    source.clip = sound->config.clip;
    // Computed once per play: a configured 0.8 at a current volume of 0.5 gives 0.4, and a later
    // volume change does not reach a sound already playing.
    source.volume = sound->config.volume * _feature->data.currentSoundVolume;
    source.loop = sound->config.loop;
    source.pitch = DrawPitch(*sound);
    source.Play();
}

void SoundsLogic::PlaySoundLoop(platform::Ref<SoundComponent> sound) {
    if (!sound || !sound->audioSource) return;
    sound->audioSource->loop = true;
    sound->audioSource->Play();
}

void SoundsLogic::StopSound(platform::Ref<SoundComponent> sound) {
    if (sound && sound->audioSource) sound->audioSource->Stop();
}

} // namespace CORE::Sound
