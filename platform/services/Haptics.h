#pragma once

#include <functional>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/services/HapticPreset.h"

namespace platform {

class Scene;

// The haptics of one scene, got with scene.System<Haptics>(): plays one impact preset
// at a time. Every played preset is recorded with its game time and logged as a debug
// line, so a desktop run (which has nothing to vibrate) shows what a phone would feel.
// A phone build hands the device's impact feedback to UseDevice; the game's calls stay
// the same.
class Haptics final : public SceneSystem {
public:
    struct Played {
        HapticPreset preset;
        double time; // game seconds
    };

    explicit Haptics(Scene& scene) : _scene(scene) {}

    void Play(HapticPreset preset);
    void UseDevice(std::function<void(HapticPreset)> device) { _device = std::move(device); }

    const std::vector<Played>& played() const { return _played; }

private:
    Scene& _scene;
    std::function<void(HapticPreset)> _device; // empty on the desktop
    std::vector<Played> _played;
};

} // namespace platform
