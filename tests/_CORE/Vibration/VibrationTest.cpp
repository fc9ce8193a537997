/*
 * Drives the haptics feature of a running game world and compares the presets that the platform's
 * Haptics system recorded with the expected sequence. Requests come in by three routes: the
 * feature's own play event, the game-level vibration events, and the switch on the settings panel,
 * which also writes the stored record. Each world runs two frames before it is used. Time then
 * moves on in simulated seconds, which is what the quiet window between requests is measured in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_CORE/Vibration/Code/VibrationFeature.h"
#include "_GAME/Vibration/VibrationGameFeature.h"
#include "platform/core/Log.h"
#include "platform/services/Haptics.h"
#include "../../_GAME/Ui/ShellWorld.h"
#include "_GAME/SettingsUi/SettingsUiFeature.h"
#include "support/GameWorld.h"

using CORE::Vibration::VibrationFeature;
using CORE::Vibration::VibrationState;
using CORE::Vibration::VibrationType;
using platform::HapticPreset;
using testsupport::GameWorld;

namespace {

// Keeps the order of playing, so one comparison of the whole vector catches an extra or misplaced
// impact as well as a missing one.
std::vector<HapticPreset> Played(GameWorld& world) {
    std::vector<HapticPreset> presets;
    for (const auto& played : world.scene().System<platform::Haptics>().played()) presets.push_back(played.preset);
    return presets;
}

TEST(Haptics, TypesMapToPresetsWithAQuietWindowBetweenRequests) {
    struct Request {
        // Zero runs no time at all, so such a request lands in the same frame as whatever came
        // before it.
        float after; // seconds after the previous request
        VibrationType type;
    };
    struct Case {
        const char* name;
        std::vector<Request> requests;
        std::vector<HapticPreset> played;
    };
    // The gaps bracket the quiet window: 0.1 s is still inside it, 0.3 s is past it. In the second
    // case the requests fall at 0, 0.1 and 0.4 s, so Medium plays, the repeat is dropped and Light
    // plays.
    const std::vector<Case> cases = {
        {"each strength",
         {{0, VibrationType::LowLong}, {0.3f, VibrationType::NormalShort}, {0.3f, VibrationType::HighLong}},
         {HapticPreset::Light, HapticPreset::Medium, HapticPreset::Heavy}},
        {"0.1 s apart: the second is swallowed",
         {{0, VibrationType::NormalMiddle}, {0.1f, VibrationType::NormalMiddle}, {0.3f, VibrationType::LowShort}},
         {HapticPreset::Medium, HapticPreset::Light}},
        {"None plays nothing but holds the next back",
         {{0, VibrationType::None}, {0.1f, VibrationType::HighShort}}, {}},
        {"High Short and High Middle feel the same",
         {{0, VibrationType::HighShort}, {0.3f, VibrationType::HighMiddle}},
         {HapticPreset::Heavy, HapticPreset::Heavy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so a window opened by one case cannot swallow the first
        // request of the next.
        GameWorld world;
        world.Frames(2);
        auto& events = world.Feature<VibrationFeature>().events;
        for (const Request& r : c.requests) {
            if (r.after > 0) world.Seconds(r.after);
            events.OnVibrationPlay.Invoke(r.type);
        }
        EXPECT_EQ(Played(world), c.played);
    }
}

TEST(Haptics, SwitchedOffNothingPlaysAndNoWindowStarts) {
    GameWorld world;
    world.Frames(2);
    auto& feature = world.Feature<VibrationFeature>();
    // While the state is Off a request must leave no trace, neither an impact nor a running
    // window. The last request of the test depends on the second part.
    feature.events.OnChangeVibrationState.Invoke(VibrationState::Off);
    feature.events.OnVibrationPlay.Invoke(VibrationType::NormalMiddle);
    feature.events.OnChangeVibrationState.Invoke(VibrationState::None); // leaves it off
    feature.events.OnVibrationPlay.Invoke(VibrationType::NormalMiddle);
    EXPECT_TRUE(Played(world).empty());
    feature.events.OnChangeVibrationState.Invoke(VibrationState::On);
    feature.events.OnVibrationPlay.Invoke(VibrationType::NormalMiddle); // same frame: no window was started
    EXPECT_EQ(Played(world), std::vector<HapticPreset>{HapticPreset::Medium});
}

// The three moments fall at 0, 0.1 and 0.4 s. The middle one is inside the window of the first, so
// two impacts are expected, and the log count of 2 shows that the swallowed one is not logged
// either.
TEST(Haptics, GameMomentsPlayMediumAndEachIsLogged) {
    platform::LogCapture log;
    GameWorld world;
    world.Frames(2);
    auto& game = world.Feature<GAME::Vibration::VibrationGameFeature>();
    game.SingleVibrateEvent.Invoke();
    world.Seconds(0.1f);
    game.SingleVibrateEvent.Invoke(); // a second release 0.1 s later
    world.Seconds(0.3f);
    game.NormalLongVibrateEvent.Invoke(); // the victory
    EXPECT_EQ(Played(world), (std::vector<HapticPreset>{HapticPreset::Medium, HapticPreset::Medium}));
    EXPECT_EQ(log.Count("haptics: medium impact"), 2);
}

// The knob's local x tells which way the switch is drawn; -57 is its place when haptics are off.
float KnobX(GameWorld& world) {
    return world.Feature<GAME::SettingsUi::SettingsUiFeature>().VibrationTogglerImg->transform().localPosition.x;
}

// The panel's haptics switch is stored under "vibration" and holds from the next start.
TEST(Haptics, TheSwitchIsStoredAndRestoredAtStart) {
    // Declared outside the block because it has to outlive the first world. That world is
    // destroyed before the next one is built, so this string is what carries the setting across.
    std::string stored;
    {
        GameWorld world;
        world.Frames(2);
        EXPECT_FLOAT_EQ(world.Feature<VibrationFeature>().data.currentVibrationVolume, 1.0f);
        EXPECT_EQ(world.Stored("vibration"), ""); // nothing is written until the switch moves
        shelltest::Tap(world, "Settings Button");
        shelltest::Tap(world, "Haptics Switch");
        world.Seconds(0.3f);
        EXPECT_FLOAT_EQ(KnobX(world), -57.0f);
        stored = world.Stored("vibration");
        EXPECT_EQ(stored, R"({"Volume":0.0})");
    }
    GameWorld next(GameWorld::WithStored({{"vibration", stored}}));
    next.Frames(2);
    // Checked before the panel is opened: the volume is restored by the start itself, not by
    // showing the switch.
    EXPECT_FLOAT_EQ(next.Feature<VibrationFeature>().data.currentVibrationVolume, 0.0f);
    next.Feature<GAME::Vibration::VibrationGameFeature>().SingleVibrateEvent.Invoke();
    EXPECT_TRUE(Played(next).empty());
    shelltest::Tap(next, "Settings Button");
    next.Seconds(0.3f);
    EXPECT_FLOAT_EQ(KnobX(next), -57.0f); // the panel shows the restored state
    shelltest::Tap(next, "Haptics Switch");
    EXPECT_EQ(next.Stored("vibration"), R"({"Volume":1.0})");
    next.Feature<GAME::Vibration::VibrationGameFeature>().SingleVibrateEvent.Invoke();
    EXPECT_EQ(Played(next), std::vector<HapticPreset>{HapticPreset::Medium});
}

} // namespace
