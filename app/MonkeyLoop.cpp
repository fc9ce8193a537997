/*
 * Drives a scene with random input at a fixed step of a sixtieth of a second, and stops at the
 * first broken invariant. Each round feeds input, ticks unless paused, counts the frame and then
 * checks, in that order. The failure line names event, frame and seed, so the same run can be
 * played again.
 */
#include "app/MonkeyLoop.h"

#include <cstdio>
#include <string>

#include "app/Monkey.h"
#include "app/MonkeyInvariants.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace app {

int RunMonkey(platform::Scene& scene, std::int64_t events, std::uint64_t seed) {
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kSettledFrames = 3; // frames after the last release before flags must be down
    Monkey monkey(events, seed);
    MonkeyInvariants invariants;
    std::int64_t frames = 0;
    while (!monkey.Finished() && !platform::Application::quitRequested) {
        monkey.BeforeFrame(scene);
        // A paused game runs no frames; the monkey plays on, as a player might.
        const bool ticked = !platform::Application::isPaused;
        if (ticked) scene.Tick(kFrame);
        ++frames;
        if (!scene.startError().empty()) {
            std::fprintf(stderr, "tidyroom: %s\n", scene.startError().c_str());
            return 2;
        }
        // Counted before the check, so the frame of the release is already the first of the three:
        // flags must be down by the second frame after it.
        monkey.CountFrame(ticked);
        // Nothing ran, so there is nothing new to check, and no time may be added to items that
        // are out.
        if (!ticked) continue;
        const std::string broken = invariants.Check(scene, monkey.FingersUpFor(kSettledFrames), kFrame);
        if (!broken.empty()) {
            const std::string line = "monkey: event " + std::to_string(monkey.played()) + ", frame " +
                                     std::to_string(frames) + ", seed " + std::to_string(seed) + ": " + broken;
            platform::Log::Error(line);
            std::fprintf(stderr, "tidyroom: %s\n", line.c_str());
            return 1;
        }
    }
    // The random toggles may have left either flag the other way, and both are global, so they are
    // reset before the quit message goes out.
    platform::Application::isPaused = false;
    platform::Application::isFocused = true;
    scene.SendApplicationQuit();
    platform::Log::Info("monkey: " + std::to_string(monkey.played()) + " events in " + std::to_string(frames) +
                        " frames, every invariant held");
    return 0;
}

} // namespace app
