/*
 * Drives AudioSource components through a headless scene and checks them from two sides: what the
 * source reports (isPlaying, time) and what the audio system and its simulated device hold (gains,
 * voice count). Each test builds its own AudioWorld, makes clips and sources in code, then moves
 * time only by stepping frames of kDt, so no result depends on the wall clock. A source made with
 * playOnAwake has no voice until the first frame, so tests step at least once before they look at
 * voices or gains.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// One second is 64 frames. A step such as 1/60 would round at each addition and could shift an end
// by a frame.
constexpr float kDt = 1.0f / 64.0f; // exact in binary, so frame counts are exact too

// A headless scene with clips and sources made in code.
struct AudioWorld {
    testsupport::TestWorld world;

    Scene& scene() { return world.scene(); }
    AudioSystem& audio() { return scene().System<AudioSystem>(); }
    // The cast is to a reference, so a device of another type throws std::bad_cast instead of
    // being read as the wrong class.
    SimulatedAudioDevice& simulated() { return dynamic_cast<SimulatedAudioDevice&>(audio().device()); }
    void Frames(int count) { world.Frames(count, kDt); }

    // The clip sits on a game object of its own, so a test can destroy it and leave the sources
    // that use it in the scene. No file is named; the length alone sets how long it plays.
    AudioClip* Clip(float length) {
        auto* clip = scene().CreateGameObject("clip")->AddComponent<AudioClip>();
        clip->length = length;
        return clip;
    }
    // The fields are set after AddComponent, which still works because playOnAwake is acted on at
    // the first frame. Tests may go on changing pitch or loop until then.
    AudioSource* Source(const std::string& name, AudioClip* clip, bool playOnAwake = false) {
        auto* source = scene().CreateGameObject(name)->AddComponent<AudioSource>();
        source->clip = clip;
        source->playOnAwake = playOnAwake;
        return source;
    }
};

// A clip lasts length / |pitch| seconds: 0.5 s at pitch -2 takes 0.25 s, which is 16 frames. A
// negative pitch counts by its size, so the position still rises from zero.
TEST(AudioSource, PlayOnAwakeSourceEndsAfterLengthOverPitch) {
    struct Case {
        float length, pitch;
        int framesToEnd; // length / |pitch| / kDt
    };
    for (const Case c : {Case{1.0f, 1.0f, 64}, Case{0.5f, 2.0f, 16}, Case{0.25f, 0.5f, 32}, Case{0.5f, -2.0f, 16}}) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " pitch " + std::to_string(c.pitch));
        AudioWorld w;
        AudioSource* source = w.Source("music", w.Clip(c.length), true);
        source->pitch = c.pitch;
        EXPECT_FALSE(source->isPlaying()) << "starts at the first frame, not when made";

        // One frame short of the end. For 0.5 s at pitch 2 that is 15 frames, and the position is
        // 15 / 64 * 2 = 0.46875 s, counted in clip time and not in elapsed time.
        w.Frames(c.framesToEnd - 1);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->time(), static_cast<float>(c.framesToEnd - 1) * kDt * std::fabs(c.pitch));

        // This frame lands exactly on the length, so reaching the end is enough to finish; the
        // position then goes back to zero.
        w.Frames(1);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(source->time(), 0.0f);
        EXPECT_EQ(w.simulated().voiceCount(), 0u) << "an ended voice is released";
    }
}

TEST(AudioSource, LoopingSourceWrapsAndNeverEnds) {
    AudioWorld w;
    AudioSource* source = w.Source("loop", w.Clip(0.5f), true);
    source->loop = true;
    w.Frames(64 * 3 + 16); // 3.25 s: six and a half times round
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    // Switching loop off lets it run out at the end of the current pass.
    source->loop = false;
    // The position was 0.25 s in a 0.5 s clip, so 16 frames are left: 15 keep it playing and the
    // next one ends it.
    w.Frames(15);
    EXPECT_TRUE(source->isPlaying());
    w.Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSource, ListenerVolumeScalesEveryGainAndMutedSourcesKeepPlaying) {
    AudioWorld w;
    AudioSource* full = w.Source("full", w.Clip(1.0f), true);
    AudioSource* half = w.Source("half", w.Clip(1.0f), true);
    half->volume = 0.5f;
    w.Frames(1);

    struct Case {
        float listener, expectedListener, fullGain, halfGain;
    };
    // The listener volume is clamped to 0..1 before it multiplies the source's volume: 2.0 counts
    // as 1.0 and leaves the half source at 0.5, while -1.0 counts as 0.
    for (const Case c : {Case{0.5f, 0.5f, 0.5f, 0.25f}, Case{0.0f, 0.0f, 0.0f, 0.0f}, Case{2.0f, 1.0f, 1.0f, 0.5f},
                         Case{-1.0f, 0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE("listener " + std::to_string(c.listener));
        w.audio().SetListenerVolume(c.listener);
        EXPECT_EQ(w.audio().listenerVolume(), c.expectedListener);
        EXPECT_FLOAT_EQ(w.audio().GainOf(*full), c.fullGain) << "applied at once, before any frame";
        EXPECT_FLOAT_EQ(w.audio().GainOf(*half), c.halfGain);
    }

    w.audio().SetListenerVolume(0.0f);
    // The sources have already played one frame, so the check measures the advance from here and
    // not from zero.
    const float before = full->time();
    w.Frames(8);
    EXPECT_TRUE(full->isPlaying());
    EXPECT_FLOAT_EQ(full->time(), before + 8 * kDt) << "muted sounds still advance";

    // A volume edited while playing reaches the voice at the end of the frame.
    w.audio().SetListenerVolume(1.0f);
    half->volume = 0.8f;
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.audio().GainOf(*half), 0.8f);
}

// The window's pause silences the device but keeps the player's volume for the resume,
// also when the game changes that volume meanwhile.
TEST(AudioSource, ASuspendedDeviceIsSilentAndResumesAtThePlayersVolume) {
    AudioWorld w;
    AudioSource* music = w.Source("music", w.Clip(1.0f), true);
    w.Frames(1);
    w.audio().SetListenerVolume(0.6f);
    w.audio().SetSuspended(true);
    EXPECT_FLOAT_EQ(w.audio().GainOf(*music), 0.0f);
    // A change made while suspended is stored and reported by listenerVolume(), but the gain stays
    // at zero. The resume must therefore give 0.4, not the 0.6 in force when the suspension began.
    w.audio().SetListenerVolume(0.4f);
    EXPECT_FLOAT_EQ(w.audio().GainOf(*music), 0.0f) << "still suspended";
    EXPECT_FLOAT_EQ(w.audio().listenerVolume(), 0.4f);
    w.audio().SetSuspended(false);
    EXPECT_FLOAT_EQ(w.audio().GainOf(*music), 0.4f);
}

// Both sources share one clip, and `other` stays outside the parent, so a stop that reached too
// far would show up in its state or in the voice count.
TEST(AudioSource, SourceThatLeavesTheSceneOrIsSwitchedOffStops) {
    enum class How { Destroy, DestroyParent, DisableComponent, DeactivateObject };
    for (const How how : {How::Destroy, How::DestroyParent, How::DisableComponent, How::DeactivateObject}) {
        SCOPED_TRACE(static_cast<int>(how));
        AudioWorld w;
        AudioClip* clip = w.Clip(10.0f);
        AudioSource* other = w.Source("other", clip, true);
        AudioSource* source = w.Source("source", clip, true);
        GameObject* parent = w.scene().CreateGameObject("parent");
        // Two of the four cases act on the parent only, so the source has to be stopped through
        // its ancestor.
        source->transform().SetParent(&parent->transform(), false);
        w.Frames(2);
        ASSERT_EQ(w.simulated().voiceCount(), 2u);

        switch (how) {
        case How::Destroy: w.scene().Destroy(&source->gameObject()); break;
        case How::DestroyParent: w.scene().Destroy(parent); break;
        case How::DisableComponent: source->SetEnabled(false); break;
        case How::DeactivateObject: parent->SetActive(false); break;
        }
        w.Frames(1);
        EXPECT_EQ(w.simulated().voiceCount(), 1u);
        EXPECT_TRUE(other->isPlaying());
        // After the two Destroy cases the pointer may no longer lead to a live component, so only
        // the cases that keep the object alive read it.
        if (how == How::DisableComponent || how == How::DeactivateObject) {
            EXPECT_FALSE(source->isPlaying());
            EXPECT_EQ(source->time(), 0.0f);
        }
    }
}

TEST(AudioSource, PauseHoldsThePositionAndPlayStartsOver) {
    AudioWorld w;
    AudioSource* source = w.Source("music", w.Clip(4.0f), true);
    w.Frames(16);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    w.Frames(100); // far past the clip's end, had it been running
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    // UnPause goes on from the held 0.25 s, so 16 more frames give 0.5 s.
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    w.Frames(16);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);

    // Play on a source that is already playing starts from zero at once, and must not leave the
    // old voice running beside the new one.
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    w.Frames(1);
    EXPECT_FLOAT_EQ(source->time(), kDt);
    EXPECT_EQ(w.simulated().voiceCount(), 1u) << "a restart replaces the voice";

    // Stop needs no frame: the state, the position and the voice count are all checked straight
    // after it.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(w.simulated().voiceCount(), 0u);
}

TEST(AudioSource, PlayNeedsALiveClipAndAnActiveSource) {
    AudioWorld w;
    AudioClip* clip = w.Clip(1.0f);
    AudioSource* noClip = w.Source("no clip", nullptr);
    AudioSource* deadClip = w.Source("dead clip", clip);
    AudioSource* disabled = w.Source("disabled", clip);
    disabled->SetEnabled(false);
    // The clip is destroyed after the sources have been given it, so `deadClip` holds a reference
    // to something gone, which is a different case from the null in `noClip`. `live` needs a fresh
    // clip for the same reason.
    w.scene().Destroy(&clip->gameObject());
    AudioSource* live = w.Source("live", w.Clip(1.0f));
    // None of these sources plays on awake, so this frame starts nothing and the Play calls below
    // are the only cause of a voice.
    w.Frames(1);

    for (AudioSource* s : {noClip, deadClip, disabled, live}) s->Play();
    EXPECT_FALSE(noClip->isPlaying());
    EXPECT_FALSE(deadClip->isPlaying());
    EXPECT_FALSE(disabled->isPlaying());
    EXPECT_TRUE(live->isPlaying());
    EXPECT_EQ(w.simulated().voiceCount(), 1u);
}

TEST(AudioSource, CopyOfAPlayingSourceIsSilentAndIndependent) {
    AudioWorld w;
    AudioSource* original = w.Source("original", w.Clip(2.0f), false);
    w.Frames(1);
    original->Play();
    w.Frames(4);

    // The copy is taken in the middle of playback, four frames in, and must carry over neither the
    // playing state nor the position.
    AudioSource* copy = w.scene().Instantiate(Ref<AudioSource>(original));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->time(), 0.0f);

    // If the copy shared the original's voice, destroying it would silence the original. Instead
    // the original gains one more frame, 4 + 1 = 5.
    w.scene().Destroy(&copy->gameObject());
    w.Frames(1);
    EXPECT_TRUE(original->isPlaying());
    EXPECT_FLOAT_EQ(original->time(), 5 * kDt);
}

TEST(AudioSource, NewDeviceTakesOverPlayingSourcesWhereTheyAre) {
    AudioWorld w;
    EXPECT_EQ(w.audio().device().Name(), "simulated") << "the default device";
    AudioSource* playing = w.Source("playing", w.Clip(2.0f), true);
    AudioSource* paused = w.Source("paused", w.Clip(2.0f), true);
    w.Frames(16);
    paused->Pause();
    w.audio().SetListenerVolume(0.5f);

    // The old device is gone after this call. The simulated() helper looks the device up each
    // time, so the checks below read the new one.
    w.audio().UseDevice(MakeDefaultDevice(true, TIDYROOM_CONTENT_DIR));
    EXPECT_EQ(w.simulated().voiceCount(), 2u);
    EXPECT_FLOAT_EQ(w.audio().GainOf(*playing), 0.5f) << "the listener volume carries over";
    w.Frames(16);
    // The position of 0.25 s moved over with the voice and 16 frames added as much again; a voice
    // begun afresh would stand at 0.25 s.
    EXPECT_FLOAT_EQ(playing->time(), 0.5f);
    EXPECT_TRUE(paused->isPaused());
    EXPECT_FLOAT_EQ(paused->time(), 0.25f);
}

} // namespace
