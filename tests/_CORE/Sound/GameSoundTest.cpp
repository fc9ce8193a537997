#include <gtest/gtest.h>

#include <string>

#include "../../_GAME/Ui/ShellWorld.h"
#include "_CORE/Sound/Code/SoundFeature.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"

using shelltest::Tap;
using testsupport::GameWorld;

namespace {

platform::AudioSource& SourceOf(GameWorld& world, const std::string& name) {
    return *world.scene().Find(name)->GetComponent<platform::AudioSource>();
}

// The stored switch off: silent from the first frames on; the panel's switch brings the
// sound back, and every tapped button clicks.
TEST(GameSound, TheStoredSwitchHoldsFromTheStartAndButtonsClick) {
    std::string record = GameWorld::StoredProgress("Level 1", true);
    const std::string on = "\"IsSoundOn\":true";
    record.replace(record.find(on), on.size(), "\"IsSoundOn\":false");
    GameWorld world(GameWorld::WithStored({{"LevelSaves", record}}));
    auto& audio = world.scene().System<platform::AudioSystem>();
    world.Frames(2);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.0f);
    ASSERT_TRUE(world.Feature<CORE::Sound::SoundFeature>().CurrentSound);
    EXPECT_TRUE(world.Feature<CORE::Sound::SoundFeature>().CurrentSound->audioSource->isPlaying());

    EXPECT_FALSE(SourceOf(world, "Button Click").isPlaying());
    Tap(world, "Settings Button");
    EXPECT_TRUE(SourceOf(world, "Button Click").isPlaying());
    Tap(world, "Sound Switch");
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f);
    Tap(world, "Sound Switch");
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.0f);
}

} // namespace
