#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace platform {
class ParticleEffect;
class Scene;
} // namespace platform

namespace platform::sdl {

// A particle as drawn: where it is from its emitter (in the emitter's rotated
// space, so particles travel with it), how big and in what colour.
struct ParticleLook {
    glm::vec3 offset{0.0f};
    float size = 1.0f;      // world units
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // radians, in the screen plane
};

// The particles of every effect in a scene, simulated from the effects' fields on
// the scene's clock. It lives in the renderer and writes nothing back: the game sees
// the same state with or without a window.
//
// An effect starts when it is first seen active and enabled (with playOnAwake), and
// starts again after it was inactive. It emits `burst` particles at the start of
// each cycle of `duration` seconds (one cycle unless looping) and `rateOverTime` per
// second during it. Particles fly off in random directions at `startSpeed`, slowed by
// drag; moving ones grow and fade over `startLifetime` (smoke), still ones keep their
// size and colour (an emoji over a head) and pop in when the effect starts.
class ParticleSimulation {
public:
    // Brings every active effect up to the scene's time; forgets the others.
    void Update(const Scene& scene);
    std::vector<ParticleLook> Looks(const ParticleEffect& effect) const;
    std::size_t ParticleCount(const ParticleEffect& effect) const;
    std::size_t trackedEffects() const { return _states.size(); }

private:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float spin = 0.0f; // radians a second
        bool firstCycle = false;
    };
    struct State {
        std::weak_ptr<LifeToken> token;
        double start = 0.0;
        double last = 0.0;
        double emitCarry = 0.0;
        int nextCycle = 1;  // the next looping cycle whose burst is due
        std::minstd_rand rng;
        std::vector<Particle> particles;
        bool seen = false;
    };
    void Step(const ParticleEffect& effect, State& state, double now);
    void Emit(const ParticleEffect& effect, State& state, float age, bool firstCycle);

    std::unordered_map<const ParticleEffect*, State> _states;
    std::uint32_t _seeds = 1;
};

} // namespace platform::sdl
