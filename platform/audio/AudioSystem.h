#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

namespace platform {

class AudioSource;
class GameObject;
class Scene;

// The sound of one scene, got with scene.System<AudioSystem>(): the device, the one
// global listener volume, and the sources that hold a voice.
//
// Once per frame, after late update (so sounds started anywhere in the frame count
// this frame's time): every voiced source hands its volume, pitch and loop to its
// voice, the device advances by the frame time, and each source reads back its
// position; a voice that ended leaves its source not playing, which the game sees
// from the next frame's update on.
class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Replaces the device (null: the simulated one, which is also the default).
    // Playing and paused sources carry on from their position on the new device.
    void UseDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *_device; }

    // 0 mutes everything at once; sources keep playing silently. Clamped to [0, 1].
    float listenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);

    // The window's pause (minimised, or focus lost): the device falls silent at once,
    // since frames stop and voices would play on, and the game's listener volume (the
    // player's sound switch) stays as it is for the resume.
    bool suspended() const { return _suspended; }
    void SetSuspended(bool suspended);

    // What the output applies to this source now: volume × listener volume, or 0 when
    // it is not playing.
    float GainOf(const AudioSource& source) const;

    // Called by AudioSource.
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void SetPaused(AudioSource& source, bool paused);

    void AfterLateUpdate() override;
    void OnObjectRemoved(GameObject& object) override; // the scene's end: its sources fall silent

private:
    struct Voiced {
        Ref<AudioSource> source;
        VoiceId voice = 0;
    };
    void Drop(std::size_t index);

    Scene& _scene;
    std::unique_ptr<AudioDevice> _device;
    float _listenerVolume = 1.0f;
    bool _suspended = false;
    std::vector<Voiced> _voiced;
    std::string _line; // the play log line, kept for its capacity
};

} // namespace platform
