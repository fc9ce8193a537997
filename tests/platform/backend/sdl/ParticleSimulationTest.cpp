// Particle effects as the window draws them: simulated from the effect's fields on
// the scene's clock, without touching the game's state.
#include <gtest/gtest.h>

#include "platform/backend/sdl/ParticleSimulation.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleEffect.h"

using namespace platform;

namespace {

// The tests run a real Scene together with a ParticleSimulation and check what would be drawn. A
// setup function fills in an effect's fields, Run ticks the scene clock and then updates the
// simulation, and the assertions read back particle counts and looks. The tick has to come first
// so that each update sees the new time. The tests also call Update once before any tick, which
// starts the effect at its zero moment.
struct Fixture {
    Scene scene;
    sdl::ParticleSimulation simulation;
    ParticleEffect* Add(const char* name, void (*setup)(ParticleEffect&)) {
        auto* effect = scene.CreateGameObject(name)->AddComponent<ParticleEffect>();
        setup(*effect);
        return effect;
    }
    // Frames of the scene, each one drawn.
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        // The 1e-4 slack absorbs rounding in the summed t. For Run(1.0f / 60.0f), t is 0 and then
        // 1/60, which is not below 1/60 - 0.0001, so exactly one frame runs.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            scene.Tick(dt);
            simulation.Update(scene);
        }
    }
};

void Smoke(ParticleEffect& e) {
    e.burst = 24;
    e.rateOverTime = 0;
    e.startLifetime = 1.2f;
    e.duration = 0.3f;
    e.startSpeed = 2.5f;
    e.startColor = {0.95f, 0.95f, 0.95f, 0.9f};
}

void Emoji(ParticleEffect& e) {
    e.burst = 1;
    e.rateOverTime = 0;
    e.startLifetime = 1.6f;
    e.duration = 1.6f;
    e.startSpeed = 0;
    e.looping = true;
    e.startSize = 0.9f;
}

void Stream(ParticleEffect& e) {
    e.burst = 0;
    e.rateOverTime = 20;
    e.startLifetime = 0.5f;
    e.duration = 1.0f;
    e.startSpeed = 1;
}

} // namespace

TEST(SdlParticleSimulation, ABurstFliesOutFadesAndIsGoneAfterItsLifetime) {
    Fixture f;
    ParticleEffect* smoke = f.Add("Smoke", Smoke);
    f.simulation.Update(f.scene);
    EXPECT_EQ(f.simulation.ParticleCount(*smoke), 24u);
    // At 0.5 s the particles are inside their 1.2 s lifetime, so all 24 must still exist, partly
    // faded.
    f.Run(0.5f);
    const auto looks = f.simulation.Looks(*smoke);
    ASSERT_EQ(looks.size(), 24u);
    for (const auto& look : looks) {
        EXPECT_GT(glm::length(look.offset), 0.3f); // moved away from the emitter
        EXPECT_LT(look.color.a, 0.9f);             // fading
        EXPECT_GT(look.color.a, 0.0f);
    }
    // The total is now 1.3 s, just past the 1.2 s lifetime of particles born at time zero.
    f.Run(0.8f);
    EXPECT_EQ(f.simulation.ParticleCount(*smoke), 0u);
    // The component itself is as it was loaded.
    EXPECT_EQ(smoke->burst, 24);
    // Smoke never sets startSize, so this is the field's default.
    EXPECT_EQ(smoke->startSize, 1.0f);
}

TEST(SdlParticleSimulation, ALoopingStillEmojiIsShownWithoutAGapAtItsOwnSize) {
    Fixture f;
    ParticleEffect* emoji = f.Add("Emoji", Emoji);
    f.simulation.Update(f.scene);
    f.Run(0.3f); // past the pop-in
    // 300 frames are 5 s, and 5 / 1.6 gives a little over three cycles. Around a restart the old
    // and the new particle may coexist, hence one or two looks. The last one must be full size and
    // opaque in every frame, so a restart may not show a pop-in there.
    for (int frame = 0; frame < 300; ++frame) { // three cycles and more
        f.Run(1.0f / 60.0f);
        const auto looks = f.simulation.Looks(*emoji);
        ASSERT_GE(looks.size(), 1u) << "frame " << frame;
        ASSERT_LE(looks.size(), 2u) << "frame " << frame;
        EXPECT_NEAR(looks.back().size, 0.9f, 1e-4f);
        EXPECT_EQ(looks.back().offset, glm::vec3(0.0f));
        EXPECT_EQ(looks.back().color.a, 1.0f);
    }
}

TEST(SdlParticleSimulation, RateEmitsDuringTheDurationOnly) {
    Fixture f;
    ParticleEffect* stream = f.Add("Stream", Stream);
    f.simulation.Update(f.scene);
    f.Run(0.5f);
    EXPECT_NEAR(static_cast<double>(f.simulation.ParticleCount(*stream)), 10.0, 1.0); // 20 a second, half a second each
    f.Run(1.0f); // emission stopped at 1 s, the last ones lived 0.5 s
    EXPECT_EQ(f.simulation.ParticleCount(*stream), 0u);
}

TEST(SdlParticleSimulation, AnEffectRestartsWhenShownAgainAndIsForgottenWhenDestroyed) {
    Fixture f;
    ParticleEffect* smoke = f.Add("Smoke", Smoke);
    f.simulation.Update(f.scene);
    f.Run(2.0f);
    EXPECT_EQ(f.simulation.ParticleCount(*smoke), 0u);
    // Hiding the effect must drop its tracked state. If the finished run were kept, showing the
    // object again would continue it and no new burst would appear.
    smoke->gameObject().SetActive(false);
    f.Run(0.1f);
    EXPECT_EQ(f.simulation.trackedEffects(), 0u);
    smoke->gameObject().SetActive(true);
    f.Run(1.0f / 60.0f);
    EXPECT_EQ(f.simulation.ParticleCount(*smoke), 24u); // a fresh burst

    // From here only the tracked total is asked for, since the effect pointer must not be used
    // once its object is destroyed.
    f.scene.Destroy(&smoke->gameObject());
    f.Run(0.1f);
    EXPECT_EQ(f.simulation.trackedEffects(), 0u);
}
