/*
 * Checks the sound feature inside a game world that starts from stored progress. One test follows
 * the sound switch from the saved record to the listener volume and back through taps on the
 * interface; the other invokes the feature's request slots and looks at the source each should
 * start. Both run two frames before they look at anything.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../../_GAME/Ui/ShellWorld.h"
#include "_CORE/Sound/Code/SoundFeature.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"

using shelltest::Tap;
using testsupport::GameWorld;

namespace {

// Dereferences both lookups unchecked, so the name must belong to an object in the scene that
// carries an AudioSource.
platform::AudioSource& SourceOf(GameWorld& world, const std::string& name) {
    return *world.scene().Find(name)->GetComponent<platform::AudioSource>();
}

// The stored switch off: silent from the first frames on; the panel's switch brings the
// sound back, and every tapped button clicks.
TEST(GameSound, TheStoredSwitchHoldsFromTheStartAndButtonsClick) {
    std::string record = GameWorld::StoredProgress("Level 1", true);
    const std::string on = "\"IsSoundOn\":true";
    // If the record lacks the expected text, find returns npos and replace throws
    // std::out_of_range, so the test cannot go on with the sound still switched on.
    record.replace(record.find(on), on.size(), "\"IsSoundOn\":false");
    GameWorld world(GameWorld::WithStored({{"LevelSaves", record}}));
    auto& audio = world.scene().System<platform::AudioSystem>();
    world.Frames(2);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.0f);
    ASSERT_TRUE(world.Feature<CORE::Sound::SoundFeature>().CurrentSound);
    // The music counts as playing although nothing can be heard, because the mute acts on the
    // listener and not on the source.
    EXPECT_TRUE(world.Feature<CORE::Sound::SoundFeature>().CurrentSound->audioSource->isPlaying());

    EXPECT_FALSE(SourceOf(world, "Button Click").isPlaying());
    Tap(world, "Settings Button");
    EXPECT_TRUE(SourceOf(world, "Button Click").isPlaying());
    Tap(world, "Sound Switch");
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f);
    Tap(world, "Sound Switch");
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.0f);
}

// Every action the player takes is answered by a sound of its own: each request plays
// its authored source, and no two actions share a clip.
TEST(GameSound, EveryActionPlaysItsOwnClip) {
    GameWorld world(GameWorld::WithStored({{"LevelSaves", GameWorld::StoredProgress("Level 2", true)}}));
    world.Frames(2);
    auto& sound = world.Feature<CORE::Sound::SoundFeature>();
    struct Action {
        platform::Slot<>* request;
        const char* source;
    };
    const std::vector<Action> actions = {
        {&sound.PlayPickUpItemSoundEvent, "Item Pick Up"},     {&sound.PlayInstallItemSoundEvent, "Item Install"},
        {&sound.PlaySnapItemSoundEvent, "Item Snap"},          {&sound.PlayTrashInBasketSoundEvent, "Trash In Basket"},
        {&sound.PlayChoiceAppliedSoundEvent, "Choice Applied"}, {&sound.PlayLevelWinSoundEvent, "Level Win"},
    };
    std::set<const platform::AudioClip*> clips;
    for (const Action& a : actions) {
        SCOPED_TRACE(a.source);
        platform::AudioSource& source = SourceOf(world, a.source);
        ASSERT_TRUE(source.clip);
        clips.insert(source.clip.Get());
        // Checked before the request, so that a source started on load or by an earlier action
        // cannot pass as an answer to this one.
        EXPECT_FALSE(source.isPlaying());
        a.request->Invoke();
        EXPECT_TRUE(source.isPlaying());
    }
    // The set holds clip pointers, so two actions with the same clip would leave fewer than six
    // entries.
    EXPECT_EQ(clips.size(), actions.size());
}

} // namespace
