/*
 * Keeps the list of sources that hold a voice in step with the device that plays them. Play adds
 * an entry, which leaves when the source is stopped, its voice ends, its object is removed or its
 * reference goes dead. The source's own _state is changed alongside, so both name the same voice.
 * AfterLateUpdate runs the frame: settings out, time forward, positions back.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {

// The volume is clamped on the way out and not in the field: a source set to 1.5 sends 1.0 and
// still reads 1.5.
VoiceSettings SettingsOf(const AudioSource& source) {
    return VoiceSettings{std::clamp(source.volume, 0.0f, 1.0f), source.pitch, source.loop};
}

} // namespace

AudioSystem::AudioSystem(Scene& scene) : _scene(scene), _device(std::make_unique<SimulatedAudioDevice>()) {}

// Sources have been dropped by OnObjectRemoved by now; only the device is left.
AudioSystem::~AudioSystem() = default;

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<SimulatedAudioDevice>();
    // Set before any voice starts, so a suspended system with volume 0.8 gives the new device 0
    // and the move stays silent.
    device->SetListenerVolume(_suspended ? 0.0f : _listenerVolume);
    for (Voiced& v : _voiced) {
        AudioSource* source = v.source.Get();
        // Whether the voice ended, and its position, must be read before the Stop below, since a
        // forgotten voice reports ended and position 0.
        const bool carry = source && source->clip && !_device->HasEnded(v.voice);
        const float position = _device->Position(v.voice);
        _device->Stop(v.voice);
        v.voice = 0;
        if (carry) {
            v.voice = device->Start(*source->clip, SettingsOf(*source), position);
            // Start sets the voice playing, so a held source has to be paused again.
            if (source->_state.paused) device->SetPaused(v.voice, true);
            source->_state.voice = v.voice;
        } else if (source) {
            source->_state.Reset();
        }
    }
    std::erase_if(_voiced, [](const Voiced& v) { return v.voice == 0; });
    // The old device goes only after its voices have been stopped.
    _device = std::move(device);
}

void AudioSystem::SetListenerVolume(float volume) {
    _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    _device->SetListenerVolume(_suspended ? 0.0f : _listenerVolume);
}

void AudioSystem::SetSuspended(bool suspended) {
    _suspended = suspended;
    _device->SetListenerVolume(_suspended ? 0.0f : _listenerVolume);
}

float AudioSystem::GainOf(const AudioSource& source) const {
    return source.isPlaying() ? _device->Gain(source._state.voice) : 0.0f;
}

void AudioSystem::Play(AudioSource& source) {
    // A source holds at most one voice, so playing again first gives back the old one.
    if (source._state.voice) Stop(source);
    // One debug line a sound, so a run's log tells what was heard (and when) on any device.
    // Written into a kept buffer: starting a sound allocates nothing in steady play.
    _line.assign("audio: play ").append(source.clip->file).append(" on ").append(source.gameObject().name);
    Log::Debug(_line);
    const VoiceId voice = _device->Start(*source.clip, SettingsOf(source));
    _voiced.push_back({Ref<AudioSource>(&source), voice});
    source._state.voice = voice;
    source._state.paused = false;
    source._state.time = 0.0f;
}

void AudioSystem::Stop(AudioSource& source) {
    for (std::size_t i = 0; i < _voiced.size(); ++i)
        if (_voiced[i].voice == source._state.voice) {
            Drop(i);
            break;
        }
    source._state.Reset();
}

void AudioSystem::SetPaused(AudioSource& source, bool paused) {
    if (!source._state.voice) return;
    _device->SetPaused(source._state.voice, paused);
    source._state.paused = paused;
}

// Erasing moves later entries down by one, which is why the loops that go on after a drop run from
// the end.
void AudioSystem::Drop(std::size_t index) {
    _device->Stop(_voiced[index].voice);
    _voiced.erase(_voiced.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioSystem::AfterLateUpdate() {
    // Settings go out before the device advances, so a pitch edited in this frame already counts
    // for this frame's step.
    for (const Voiced& v : _voiced)
        if (AudioSource* source = v.source.Get()) _device->Update(v.voice, SettingsOf(*source));
    _device->Advance(_scene.time.deltaTime);
    for (std::size_t i = _voiced.size(); i-- > 0;) {
        AudioSource* source = _voiced[i].source.Get();
        if (source && !_device->HasEnded(_voiced[i].voice)) {
            source->_state.time = _device->Position(_voiced[i].voice);
            continue;
        }
        if (source) source->_state.Reset();
        Drop(i);
    }
}

void AudioSystem::OnObjectRemoved(GameObject& object) {
    for (std::size_t i = _voiced.size(); i-- > 0;) {
        AudioSource* source = _voiced[i].source.Get();
        // Entries whose source is already gone are dropped too, whichever object is being removed.
        if (source && &source->gameObject() != &object) continue;
        if (source) source->_state.Reset();
        Drop(i);
    }
}

} // namespace platform
