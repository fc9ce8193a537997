/*
 * Drives the settings panel through taps on a running game and checks three things that must
 * agree: the sound flag in the stored "LevelSaves" record, the colour behind the switch and the
 * resting place of its knob. Sound on is white with the knob at x = -9, sound off is blue at -57.
 * Colour and record change at once while the knob slides, so the tests let 0.3 s pass before they
 * read where it stops. Other cases close the panel in different ways, or flip the switch while the
 * panel has not been opened.
 */
#include <gtest/gtest.h>

#include "../Ui/ShellWorld.h"
#include "_CORE/Sound/Code/SoundFeature.h"
#include "_GAME/SettingsUi/SettingsUiFeature.h"

using GAME::SettingsUi::SettingsUiFeature;
using shelltest::Tap;
using testsupport::GameWorld;

namespace {

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kBlue{4.0f / 255.0f, 64.0f / 255.0f, 147.0f / 255.0f, 1.0f};

float KnobX(SettingsUiFeature& settings) { return settings.SoundTogglerImg->transform().localPosition.x; }
// Looks for the flag in the record's raw text. An empty record fails the test but does not stop
// it, and then reads as off.
bool StoredSoundOn(GameWorld& world) {
    const std::string record = world.Stored("LevelSaves");
    EXPECT_FALSE(record.empty());
    return record.find("\"IsSoundOn\":true") != std::string::npos;
}

TEST(SettingsPanel, TheSwitchSavesTheSoundStateAndSlidesItsKnob) {
    GameWorld world;
    world.Frames(3);
    auto& settings = world.Feature<SettingsUiFeature>();
    EXPECT_FALSE(settings.SettingsPanel->activeSelf());

    Tap(world, "Settings Button");
    EXPECT_TRUE(settings.SettingsPanel->activeSelf());
    EXPECT_EQ(settings.SoundToggleBg->color, kWhite);
    world.Seconds(0.3f);
    EXPECT_FLOAT_EQ(KnobX(settings), -9.0f);

    // Listens only from here on, so the list holds just what the two taps send: false, then true.
    std::vector<bool> volumes;
    world.Feature<CORE::Sound::SoundFeature>().SetVolumeEvent.Add(&volumes, [&volumes](bool on) { volumes.push_back(on); });
    Tap(world, "Sound Switch");
    EXPECT_FALSE(StoredSoundOn(world));
    EXPECT_EQ(settings.SoundToggleBg->color, kBlue); // at once
    // Read right after the tap's two frames, when the knob must not have reached -57 yet: a jump
    // straight to the end would fail here.
    const float sliding = KnobX(settings);
    EXPECT_GT(sliding, -57.0f);
    world.Seconds(0.3f);
    EXPECT_FLOAT_EQ(KnobX(settings), -57.0f);
    EXPECT_FLOAT_EQ(settings.SoundTogglerImg->transform().localPosition.y, 0.0f);

    Tap(world, "Sound Switch");
    EXPECT_TRUE(StoredSoundOn(world));
    EXPECT_EQ(settings.SoundToggleBg->color, kWhite);
    world.Seconds(0.3f);
    EXPECT_FLOAT_EQ(KnobX(settings), -9.0f);
    EXPECT_EQ(volumes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(settings.SettingsPanel->activeSelf()); // the switch leaves the panel open
}

TEST(SettingsPanel, TheCloseButtonOrATapBesideTheCardClosesThePanel) {
    // Pixels of a 1080 x 1920 screen: the card's middle, the dimmed backdrop above it.
    for (const char* close : {"540,960", "Close Button", "540,1700"}) {
        SCOPED_TRACE(close);
        GameWorld world;
        world.Frames(3);
        auto& settings = world.Feature<SettingsUiFeature>();
        Tap(world, "Settings Button");
        ASSERT_TRUE(settings.SettingsPanel->activeSelf());
        Tap(world, close);
        // The tap on the card's middle is the one case of the three that leaves the panel open.
        EXPECT_EQ(settings.SettingsPanel->activeSelf(), std::string(close) == "540,960");
    }
}

TEST(SettingsPanel, TheSwitchActsOnTheStoredStateAndTheReopenedPanelShowsIt) {
    std::string record = GameWorld::StoredProgress("Level 1");
    // 16 is the length of the text searched for, quotes included. Were it missing, replace would
    // throw std::out_of_range.
    record.replace(record.find("\"IsSoundOn\":true"), 16, "\"IsSoundOn\":false");
    GameWorld world(GameWorld::WithStored({{"LevelSaves", record}}));
    world.Frames(3);
    auto& settings = world.Feature<SettingsUiFeature>();

    // The panel was never opened: the knob still stands where it was authored.
    settings.SoundToggleButton->onClick.Invoke();
    EXPECT_TRUE(StoredSoundOn(world));
    EXPECT_EQ(settings.SoundToggleBg->color, kWhite);

    // This click turns the sound off again with the panel still closed, so opening it has to pick
    // up the stored state: blue, knob at -57.
    settings.SoundToggleButton->onClick.Invoke();
    Tap(world, "Settings Button");
    EXPECT_FALSE(StoredSoundOn(world));
    EXPECT_EQ(settings.SoundToggleBg->color, kBlue);
    world.Seconds(0.3f);
    EXPECT_FLOAT_EQ(KnobX(settings), -57.0f);
}

} // namespace
