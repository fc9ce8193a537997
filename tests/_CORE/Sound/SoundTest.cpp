/*
 * Tests the music sequence, random pitch, volume and muting on a scene assembled as JSON text. The
 * world registers the types, adds the clip file and then loads the scene, and that order matters
 * because the scene refers to both. Tests invoke the feature's events or let time pass, then read
 * its current and previous sound and the audio source behind them. Clips last half a second, so a
 * short run already covers several changes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Core/Registration/RegisterGameTypes.h"
#include "_CORE/Sound/Code/SoundControllerLogic.h"
#include "_CORE/Sound/Code/SoundFeature.h"
#include "_CORE/Sound/Code/SoundsLogic.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

using CORE::Sound::SoundComponent;
using CORE::Sound::SoundFeature;

namespace {

// A sound feature with its logics and `clips` music clips of 0.5 s each, plus a
// pick-up sound whose configuration would randomise its pitch if it were used.
std::string SoundScene(int clips) {
    std::string list, children;
    for (int i = 0; i < clips; ++i) {
        const std::string name = "Music " + std::to_string(i);
        list += std::string(i ? ", " : "") + "\"Sound/" + name + "\"";
        // Each music child ends with a comma. That stays valid JSON because the Pick Up child
        // follows in every case, even with no music at all.
        children += R"({ "name": ")" + name + R"(", "components": [ { "type": "AudioSource" },
            { "type": "SoundComponent", "audioSource": "Sound/)" + name + R"(", "config": { "clip": "@audio/short.json", "volume": 0.5 } } ] },)";
    }
    // The list refers to the children by path, such as "Sound/Music 0", so both have to be built
    // from the same names. No install sound is given, which a later test relies on.
    return R"({ "objects": [ { "name": "Sound", "components": [
        { "type": "SoundFeature", "settings": "@settings/SoundSettings.json", "SoundList": [)" + list + R"(],
          "ItemPickUpSound": "Sound/Pick Up" },
        { "type": "StoreSoundLogic" }, { "type": "SoundsLogic" }, { "type": "SoundControllerLogic" } ],
      "children": [ )" + children + R"(
        { "name": "Pick Up", "components": [ { "type": "AudioSource", "clip": "@audio/short.json", "pitch": 1.2 },
            { "type": "SoundComponent", "audioSource": "Sound/Pick Up", "config": { "randomPitchMin": -1, "randomPitchMax": -1 } } ] }
      ] } ] })";
}

// Holds a loaded sound scene. The accessors look things up in the scene on every call, and the
// feature's lookup is dereferenced unchecked.
struct SoundWorld {
    explicit SoundWorld(int clips) {
        Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
        world.AddFile("audio/short.json",
                      R"({ "name": "short", "components": [ { "type": "AudioClip", "file": "audio/short.ogg", "length": 0.5 } ] })");
        world.LoadSceneJson(SoundScene(clips));
    }
    SoundFeature& feature() { return *world.scene().FindObjectOfType<SoundFeature>(); }
    platform::AudioSystem& audio() { return world.scene().System<platform::AudioSystem>(); }
    testsupport::TestWorld world;
};

TEST(Sound, MusicIsAnEndlessSequenceWithoutImmediateRepeats) {
    // Created before the world, so the count of ended sounds starts with the loading of the scene.
    platform::LogCapture log;
    SoundWorld s(3);
    s.world.Frames(1);
    ASSERT_TRUE(s.feature().CurrentSound);
    EXPECT_TRUE(s.feature().CurrentSound->audioSource->isPlaying());
    EXPECT_FLOAT_EQ(s.feature().CurrentSound->audioSource->volume, 0.5f); // config volume x sound volume 1

    std::set<std::string> heard{s.feature().CurrentSound->gameObject().name};
    int changes = 0;
    platform::Ref<SoundComponent> last = s.feature().CurrentSound;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        s.world.Frames(1);
        // A clip that followed itself would leave the reference unchanged and be passed over here,
        // so it would not count as a change.
        if (s.feature().CurrentSound == last) continue;
        ++changes;
        EXPECT_TRUE(s.feature().PrevSound == last);
        last = s.feature().CurrentSound;
        heard.insert(last->gameObject().name);
    }
    // A minute has room for at most 60 / 0.5 = 120 clips. The bound of 100 allows for the frames
    // lost between one clip's end and the next one's start.
    EXPECT_GT(changes, 100); // a clip of 0.5 s follows the last for a minute
    // This is the check against repeats: each ended clip logs a line, and a repeat would add a
    // line without adding a change.
    EXPECT_EQ(log.Count("Sound Ended"), changes);
    EXPECT_EQ(heard.size(), 3u); // every clip comes
}

TEST(Sound, FewerThanTwoClipsNeverHang) {
    {
        SoundWorld one(1);
        one.world.Seconds(2.1f); // the single clip ends four times and plays again each time
        ASSERT_TRUE(one.feature().CurrentSound);
        // With one clip there is no other to choose, so the same sound becomes both current and
        // previous.
        EXPECT_TRUE(one.feature().CurrentSound == one.feature().PrevSound);
        EXPECT_TRUE(one.feature().CurrentSound->audioSource->isPlaying());
    }
    {
        platform::LogCapture log;
        SoundWorld none(0);
        none.world.Seconds(1.0f);
        // An empty list leaves no current sound, and time passing must not produce an end either.
        EXPECT_FALSE(none.feature().CurrentSound);
        EXPECT_EQ(log.Count("Sound Ended"), 0);
    }
}

TEST(Sound, PitchIsDrawnWithinTheConfiguredRange) {
    SoundWorld s(1);
    s.world.Frames(1);
    auto* sounds = s.world.scene().FindObjectOfType<CORE::Sound::SoundsLogic>();
    SoundComponent& music = *s.feature().SoundList[0];
    music.config.pitch = 1.0f;
    // The bounds are offsets added to the configured pitch: 1.0 with -0.1 to 0.1 gives 0.9 to 1.1.
    music.config.randomPitchMin = -0.1f;
    music.config.randomPitchMax = 0.1f;
    // Both start outside the possible range, so the first draw replaces them.
    float low = 2.0f, high = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        s.feature().events.OnPlaySound.Invoke(s.feature().SoundList[0]);
        const float pitch = music.audioSource->pitch;
        EXPECT_GE(pitch, 0.9f);
        EXPECT_LE(pitch, 1.1f);
        low = std::min(low, pitch);
        high = std::max(high, pitch);
    }
    // The range is 0.2 wide and these limits cut off a tenth at either end. With 2000 draws a
    // spread-out pitch is practically certain to land in both tenths.
    EXPECT_LT(low, 0.92f);
    EXPECT_GT(high, 1.08f);
    music.config.randomPitchMin = music.config.randomPitchMax = 0.25f; // an empty range is its one end
    EXPECT_FLOAT_EQ(sounds->DrawPitch(music), 1.25f);
}

TEST(Sound, VolumeValueIsClampedAndScalesPlayedSounds) {
    SoundWorld s(1);
    s.world.Frames(1);
    auto& events = s.feature().events;
    // Pairs of the requested and the stored value: 1.5 is cut to 1, -2 is raised to 0, and 0.4
    // lies within the range and passes unchanged.
    for (auto [value, expected] : {std::pair{1.5f, 1.0f}, {-2.0f, 0.0f}, {0.4f, 0.4f}}) {
        events.OnChangeSoundVolumeValue.Invoke(value);
        EXPECT_FLOAT_EQ(s.feature().data.currentSoundVolume, expected) << value;
    }
    events.OnPlaySound.Invoke(s.feature().SoundList[0]);
    // The clip's configured 0.5 times the sound volume of 0.4 left by the loop's last round.
    EXPECT_FLOAT_EQ(s.feature().SoundList[0]->audioSource->volume, 0.2f);
    events.OnPlaySound.Invoke(platform::Ref<SoundComponent>()); // a missing sound is ignored
}

TEST(Sound, TheSwitchMutesEverythingWhileMusicGoesOn) {
    SoundWorld s(3);
    s.world.Frames(1);
    s.feature().SetVolumeEvent.Invoke(false);
    EXPECT_FLOAT_EQ(s.audio().listenerVolume(), 0.0f);
    const platform::Ref<SoundComponent> first = s.feature().CurrentSound;
    // Longer than one clip of 0.5 s, so the sequence has to move on once while muted.
    s.world.Seconds(0.6f);
    EXPECT_FALSE(s.feature().CurrentSound == first); // the sequence advanced silently
    EXPECT_TRUE(s.feature().CurrentSound->audioSource->isPlaying());
    // The gain includes the listener volume, so it is 0 even though the source is playing.
    EXPECT_FLOAT_EQ(s.audio().GainOf(*s.feature().CurrentSound->audioSource), 0.0f);
    s.feature().SetVolumeEvent.Invoke(true);
    EXPECT_FLOAT_EQ(s.audio().listenerVolume(), 1.0f);
}

TEST(Sound, PickUpPlaysItsSourceAsAuthored) {
    SoundWorld s(1);
    s.world.Frames(1);
    s.feature().PlayPickUpItemSoundEvent.Invoke();
    const platform::AudioSource& source = *s.feature().ItemPickUpSound->audioSource;
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.pitch, 1.2f); // its configuration's random pitch is not drawn
    s.feature().PlayInstallItemSoundEvent.Invoke(); // none authored: nothing happens
}

} // namespace
