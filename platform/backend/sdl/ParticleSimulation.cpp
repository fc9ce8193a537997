/*
 * Keeps a set of live particles for each playing effect and moves it forward with the scene's
 * clock. Update matches effects in the scene to their states, creating, stepping or dropping them;
 * Step ages and moves particles, then calls Emit for bursts and for the steady rate. Looks turns
 * the stored particles into offsets, sizes, colours and rotations without changing them. Effects
 * with a start speed above zero scatter and drift, while the others stay still, and both emission
 * and appearance branch on that.
 */
#include "platform/backend/sdl/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/ParticleEffect.h"

namespace platform::sdl {
namespace {

constexpr double kMaxStep = 0.1;   // seconds; a stalled frame does not fire a volley
constexpr float kPopIn = 0.2f;     // seconds for a still particle to grow in
constexpr float kDrag = 1.8f;      // per second

bool Moving(const ParticleEffect& e) { return e.startSpeed > 0.0f; }

// Runs from 0 at t = 0 to 1 at t = 1, passing above 1 on the way: at t = 0.5 it is about 1.09.
float EaseOutBack(float t) {
    const float c = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

} // namespace

void ParticleSimulation::Update(const Scene& scene) {
    for (auto& [effect, state] : _states) state.seen = false;
    const double now = scene.time.time;
    for (GameObject* object : scene.Objects()) {
        if (!object->activeInHierarchy()) continue;
        auto* effect = object->GetComponent<ParticleEffect>();
        if (!effect || !effect->enabled() || !effect->playOnAwake) continue;
        auto it = _states.find(effect);
        // The address may belong to a new effect after the old one died.
        if (it != _states.end() && it->second.token.lock() != effect->Token()) {
            _states.erase(it);
            it = _states.end();
        }
        if (it == _states.end()) {
            State fresh;
            fresh.token = effect->Token();
            fresh.start = fresh.last = now;
            // Each new state takes the next seed, so two effects with equal settings do not move
            // in step.
            fresh.rng.seed(_seeds++);
            it = _states.emplace(effect, std::move(fresh)).first;
            for (int i = 0; i < effect->burst; ++i) Emit(*effect, it->second, 0.0f, true);
        }
        it->second.seen = true;
        Step(*effect, it->second, now);
    }
    // An effect that was removed, disabled or deactivated loses its particles at once. If it comes
    // back it starts afresh, with a new opening burst.
    std::erase_if(_states, [](const auto& entry) { return !entry.second.seen; });
}

void ParticleSimulation::Emit(const ParticleEffect& effect, State& state, float age, bool firstCycle) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Particle p;
    p.firstCycle = firstCycle;
    // Kept above zero because Looks divides by it.
    p.lifetime = std::max(effect.startLifetime, 0.01f);
    p.size = effect.startSize * effect.sizeScale;
    if (Moving(effect)) {
        glm::vec3 dir;
        // Draws points in a cube until one falls inside the unit ball, which favours no direction.
        // Points too near the centre are rejected because they cannot be normalised reliably.
        do dir = {unit(state.rng), unit(state.rng), unit(state.rng)};
        while (glm::dot(dir, dir) > 1.0f || glm::dot(dir, dir) < 1e-4f);
        // Leans the direction upward, then normalises again so the lean does not alter the speed.
        dir = glm::normalize(glm::normalize(dir) + glm::vec3(0.0f, 0.35f, 0.0f));
        p.velocity = dir * effect.startSpeed * (0.6f + 0.4f * std::abs(unit(state.rng)));
        p.lifetime *= 0.8f + 0.2f * std::abs(unit(state.rng));
        p.size *= 0.7f + 0.3f * std::abs(unit(state.rng));
        p.spin = unit(state.rng) * 1.2f;
    }
    // Born `age` seconds ago: move it on that far so bursts inside a frame spread out.
    p.age = age;
    p.position = p.velocity * age;
    if (p.age < p.lifetime) state.particles.push_back(p);
}

void ParticleSimulation::Step(const ParticleEffect& effect, State& state, double now) {
    const double dt = std::clamp(now - state.last, 0.0, kMaxStep);
    // Also taken for a new state, whose last time is now, and when the clock has gone backwards.
    if (dt <= 0.0) return;
    const float fdt = static_cast<float>(dt);
    const double e0 = state.last - state.start;
    const double e1 = e0 + dt;
    // With start 0, last 5 and now 8, the step is 0.1 and e1 is 5.1, so start moves to 2.9 and the
    // next step resumes at 5.1.
    state.start = now - e1; // a clamped stall shifts the effect's clock, not its pace
    state.last = now;

    // Exponential decay gives the same slowdown over a second however it is split into frames.
    const float drag = std::exp(-kDrag * fdt);
    for (Particle& p : state.particles) {
        p.age += fdt;
        p.position += p.velocity * fdt;
        p.velocity *= drag;
        if (Moving(effect)) p.velocity.y += 0.25f * fdt; // warm smoke rises
    }
    // Ageing and removal come before emission: Emit already gives newborns their age at the end of
    // this step, so they must not be aged again.
    std::erase_if(state.particles, [](const Particle& p) { return p.age >= p.lifetime; });

    const double duration = std::max(effect.duration, 0.01f);
    if (effect.looping && effect.burst > 0) {
        // Bursts at every cycle start that this step reached.
        for (; static_cast<double>(state.nextCycle) * duration <= e1 + 1e-9; ++state.nextCycle) {
            // With a duration of 2, cycle 3 starts at 6; if the step ends at 6.05, its burst is
            // 0.05 seconds old.
            const double age = e1 - static_cast<double>(state.nextCycle) * duration;
            for (int i = 0; i < effect.burst; ++i) Emit(effect, state, static_cast<float>(std::max(age, 0.0)), false);
        }
    }
    const double from = effect.looping ? e0 : std::min(e0, duration);
    const double to = effect.looping ? e1 : std::min(e1, duration);
    if (to > from && effect.rateOverTime > 0.0f) {
        // The fraction carries over: 30 per second at 60 frames per second adds 0.5 a frame, so
        // one particle appears every second frame.
        state.emitCarry += (to - from) * static_cast<double>(effect.rateOverTime);
        const int count = static_cast<int>(state.emitCarry);
        state.emitCarry -= count;
        for (int i = 0; i < count; ++i) {
            // Births sit in the middle of equal slots: two particles over 0 to 0.1 are born at
            // 0.025 and 0.075.
            const double born = from + (to - from) * (static_cast<double>(i) + 0.5) / count;
            Emit(effect, state, static_cast<float>(e1 - born), born < duration);
        }
    }
}

std::vector<ParticleLook> ParticleSimulation::Looks(const ParticleEffect& effect) const {
    std::vector<ParticleLook> out;
    auto it = _states.find(&effect);
    if (it == _states.end()) return out;
    const glm::vec4 colour = glm::clamp(effect.startColor, glm::vec4(0.0f), glm::vec4(1.0f));
    for (const Particle& p : it->second.particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        ParticleLook look{p.position, p.size, colour, p.spin * p.age};
        if (Moving(effect)) {
            // Grows from 0.6 to 1.4 times its size over its life, fading in during the first 8%
            // and out towards the end.
            look.size *= 0.6f + 0.8f * t;
            look.color.a *= std::min(1.0f, t / 0.08f) * std::pow(1.0f - t, 1.5f);
        } else {
            // Only first-cycle particles pop in, so later loops replace the old ones at full size.
            if (p.firstCycle && p.age < kPopIn) look.size *= std::max(0.0f, EaseOutBack(p.age / kPopIn));
            // Fades over the last 15% of life. Looping effects skip this and stay solid until
            // replaced.
            if (!effect.looping) look.color.a *= std::clamp((1.0f - t) / 0.15f, 0.0f, 1.0f);
        }
        out.push_back(look);
    }
    return out;
}

std::size_t ParticleSimulation::ParticleCount(const ParticleEffect& effect) const {
    auto it = _states.find(&effect);
    return it == _states.end() ? 0 : it->second.particles.size();
}

} // namespace platform::sdl
