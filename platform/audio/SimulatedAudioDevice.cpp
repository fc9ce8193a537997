/*
 * Each started voice gets its own VoiceClock, and Advance moves those clocks by the time the
 * caller passes in. The queries go through Find, which treats a voice whose clock has ended like
 * one not in the table, while the commands look in the table directly and so still reach ended
 * voices.
 */
#include "platform/audio/SimulatedAudioDevice.h"

#include "platform/audio/AudioClip.h"

namespace platform {

VoiceId SimulatedAudioDevice::Start(AudioClip& clip, const VoiceSettings& settings, float startTime) {
    // Incrementing first makes 1 the first id and keeps ids rising, as VoiceTable::Add requires.
    const VoiceId id = ++_lastId;
    _voices.Add(id, Voice{VoiceClock(clip.length, startTime), settings, false});
    return id;
}

void SimulatedAudioDevice::Update(VoiceId voice, const VoiceSettings& settings) {
    if (Voice* v = _voices.Find(voice)) v->settings = settings;
}

void SimulatedAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = _voices.Find(voice)) v->paused = paused;
}

void SimulatedAudioDevice::Advance(float dt) {
    for (auto& [id, v] : _voices)
        if (!v.paused) v.clock.Advance(dt, v.settings.pitch, v.settings.loop);
}

const SimulatedAudioDevice::Voice* SimulatedAudioDevice::Find(VoiceId voice) const {
    const Voice* v = _voices.Find(voice);
    return !v || v->clock.ended ? nullptr : v;
}

bool SimulatedAudioDevice::HasEnded(VoiceId voice) const { return Find(voice) == nullptr; }

float SimulatedAudioDevice::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->clock.position : 0.0f;
}

float SimulatedAudioDevice::Gain(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->settings.volume * _listenerVolume : 0.0f;
}

} // namespace platform
