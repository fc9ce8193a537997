/*
 * Plays voices as OpenAL sources, and times a voice with a VoiceClock when its file cannot be
 * loaded or no source is to be had, so that it still advances and ends. Start loads a clip's file
 * once into a shared buffer; later calls look the voice up by id. OpenAL calls act on the current
 * context, so this device's own is made current before a source is touched. An ended voice stays
 * in the table, with its source, until Stop removes it.
 */
#include "platform/audio/OpenALAudioDevice.h"

#include <cstdlib>

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundDecoder.h"
#include "platform/audio/VoiceClock.h"
#include "platform/audio/VoiceTable.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// OpenAL wants a pitch above zero; our negative pitches play forwards.
float AlPitch(float pitch) { return std::max(std::fabs(pitch), 1e-3f); }

// One decoded file, shared by the voices that play it and kept until the device is destroyed.
struct Buffer {
    ALuint id = 0; // 0: the file could not be loaded
    float length = 0.0f;
};

} // namespace

struct OpenALAudioDevice::Impl {
    std::filesystem::path contentDir;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    std::map<std::string, Buffer> buffers; // by clip file
    struct Voice {
        ALuint source = 0;  // 0: a silent voice timed by `clock`
        VoiceClock clock;
        VoiceSettings settings;
        bool paused = false;
    };
    VoiceTable<Voice> voices;
    // Raised before it is handed out, so the first id is 1 and 0 stays free to mean no voice.
    VoiceId lastId = 0;
    float listenerVolume = 1.0f;

    // Another device may have made its context current meanwhile.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Decodes a file the first time it is asked for. A failure is kept too, as id 0, so it is
    // logged once and not tried again. The returned reference stays valid while more files load,
    // since map nodes do not move.
    const Buffer& Load(const std::string& file) {
        auto found = buffers.find(file);
        if (found != buffers.end()) return found->second;
        Buffer buffer;
        DecodedSound sound;
        std::string error;
        if (DecodeSoundFile(contentDir / file, sound, error)) {
            // Clears an error left by an earlier call, so the check below sees just this upload.
            alGetError();
            alGenBuffers(1, &buffer.id);
            const ALenum format = sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
            alBufferData(buffer.id, format, sound.samples.data(),
                         static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                if (buffer.id) alDeleteBuffers(1, &buffer.id);
                buffer.id = 0;
                error = "the output refused its samples";
            }
            buffer.length = sound.length();
        }
        if (!buffer.id) Log::Error("audio: cannot load " + file + ": " + error);
        return buffers.emplace(file, buffer).first->second;
    }

    // Needs this device's context to be current. The voice's volume is kept apart from the
    // listener's: 0.5 at a listener volume of 0.4 gives a gain of 0.2, and a later listener change
    // works from 0.5 again.
    void Apply(const Voice& v) const {
        alSourcef(v.source, AL_GAIN, v.settings.volume * listenerVolume);
        alSourcef(v.source, AL_PITCH, AlPitch(v.settings.pitch));
        alSourcei(v.source, AL_LOOPING, v.settings.loop ? AL_TRUE : AL_FALSE);
    }

    // Finds a voice that is still playing or paused; an ended one gives null although the table
    // still holds it. OpenAL's own state decides for a source, because one that does not loop
    // stops by itself at the end of its buffer.
    const Voice* Find(VoiceId id) const {
        const Voice* found = voices.Find(id);
        if (!found) return nullptr;
        const Voice& v = *found;
        if (!v.source) return v.clock.ended ? nullptr : &v;
        MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED ? &v : nullptr;
    }
};

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open(std::filesystem::path contentDir) {
    auto impl = std::make_unique<Impl>();
    impl->contentDir = std::move(contentDir);
    // Without sound hardware ALSA can only fail, and it fails loudly on stderr; leave
    // it out so that the one line below is all the player reads. A driver list the
    // user set stays as it is.
    if (!std::filesystem::exists("/dev/snd")) setenv("ALSOFT_DRIVERS", "-alsa", 0);
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) return nullptr;
    impl->context = alcCreateContext(impl->device, nullptr);
    // On failure the context is destroyed first, as a device cannot be closed while it still has
    // one.
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        if (impl->context) alcDestroyContext(impl->context);
        alcCloseDevice(impl->device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->name = std::string("OpenAL ") + (name ? name : "default");
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(impl)));
}

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

OpenALAudioDevice::~OpenALAudioDevice() {
    _impl->MakeCurrent();
    // The order matters: OpenAL refuses to delete a buffer that a source still uses, so sources go
    // first, then buffers, then the context once it is no longer current, and the device last.
    for (auto& [id, v] : _impl->voices)
        if (v.source) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
    for (auto& [file, b] : _impl->buffers)
        if (b.id) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_impl->context);
    alcCloseDevice(_impl->device);
}

std::string_view OpenALAudioDevice::Name() const { return _impl->name; }

VoiceId OpenALAudioDevice::Start(AudioClip& clip, const VoiceSettings& settings, float startTime) {
    _impl->MakeCurrent();
    const Buffer& buffer = _impl->Load(clip.file);
    Impl::Voice v;
    v.settings = settings;
    if (buffer.id) {
        // Written before a source is asked for, so a voice that gets none is still timed by the
        // decoded length.
        clip.length = buffer.length;
        alGetError();
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) v.source = 0; // out of sources: keep time silently
    }
    if (v.source) {
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE); // at the listener: no distance, no panning
        alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer.id));
        _impl->Apply(v);
        // Set before playing, so the voice begins at this point instead of jumping there from the
        // beginning.
        alSourcef(v.source, AL_SEC_OFFSET, std::clamp(startTime, 0.0f, buffer.length));
        alSourcePlay(v.source);
    } else {
        // When the file did not load, the length is the one the clip already had.
        v.clock = VoiceClock(clip.length, startTime);
    }
    const VoiceId id = ++_impl->lastId;
    _impl->voices.Add(id, v);
    return id;
}

void OpenALAudioDevice::Update(VoiceId voice, const VoiceSettings& settings) {
    Impl::Voice* found = _impl->voices.Find(voice);
    if (!found) return;
    Impl::Voice& v = *found;
    // OpenAL is called just when a value differs, as the same settings arrive again every frame.
    // The new ones are stored first because Apply reads them from the voice.
    const bool changed = v.settings.volume != settings.volume || v.settings.pitch != settings.pitch ||
                         v.settings.loop != settings.loop;
    v.settings = settings;
    if (changed && v.source) {
        _impl->MakeCurrent();
        _impl->Apply(v);
    }
}

void OpenALAudioDevice::SetPaused(VoiceId voice, bool paused) {
    Impl::Voice* found = _impl->voices.Find(voice);
    // A repeated request must stop here: alSourcePlay on a source that is already playing would
    // start it again from the beginning.
    if (!found || found->paused == paused) return;
    Impl::Voice& v = *found;
    v.paused = paused;
    // A silent voice needs just the flag, which Advance checks.
    if (!v.source) return;
    _impl->MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && state != AL_PAUSED) return; // ended meanwhile: do not start it again
    if (paused) alSourcePause(v.source);
    else alSourcePlay(v.source);
}

void OpenALAudioDevice::Stop(VoiceId voice) {
    const Impl::Voice* found = _impl->voices.Find(voice);
    if (!found) return;
    // The source is deleted before the entry is erased, since the entry holds its id.
    if (ALuint source = found->source) {
        _impl->MakeCurrent();
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    _impl->voices.Erase(voice);
}

void OpenALAudioDevice::SetListenerVolume(float volume) {
    _impl->listenerVolume = volume;
    _impl->MakeCurrent();
    // Silent voices need no call, because Gain multiplies by the listener volume when asked.
    for (auto& [id, v] : _impl->voices)
        if (v.source) _impl->Apply(v);
}

// OpenAL sources move on by themselves in real time, so dt drives the silent voices alone; a
// paused one is skipped and so holds its position.
void OpenALAudioDevice::Advance(float dt) {
    for (auto& [id, v] : _impl->voices)
        if (!v.source && !v.paused) v.clock.Advance(dt, v.settings.pitch, v.settings.loop);
}

bool OpenALAudioDevice::HasEnded(VoiceId voice) const { return _impl->Find(voice) == nullptr; }

float OpenALAudioDevice::Position(VoiceId voice) const {
    const Impl::Voice* v = _impl->Find(voice);
    if (!v) return 0.0f;
    if (!v->source) return v->clock.position;
    ALfloat seconds = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

float OpenALAudioDevice::Gain(VoiceId voice) const {
    const Impl::Voice* v = _impl->Find(voice);
    if (!v) return 0.0f;
    if (!v->source) return v->settings.volume * _impl->listenerVolume;
    ALfloat gain = 0.0f;
    alGetSourcef(v->source, AL_GAIN, &gain);
    return gain;
}

} // namespace platform
