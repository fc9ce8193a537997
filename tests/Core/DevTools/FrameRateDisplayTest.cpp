/*
 * Runs the display in a small test world and checks the layout of its text and that F3 brings up
 * the hidden panel.
 */
#include <gtest/gtest.h>

#include <regex>

#include "Core/DevTools/FrameRateDisplay.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

using Core::DevTools::FrameRateDisplay;

TEST(FrameRateDisplay, ReadsTheFrameRateAndTogglesWithF3) {
    testsupport::TestWorld world;
    FrameRateDisplay& display = FrameRateDisplay::Create(world.scene(), false);
    display.SampleSeconds = 0.0f; // a reading every frame
    world.Frames(3);
    EXPECT_TRUE(std::regex_match(display.Label->text, std::regex(R"(\d+ fps\n\d+\.\d ms\nlogic \d+%)")))
        << display.Label->text;
    EXPECT_FALSE(display.Panel->activeSelf());

    // The release gets a frame too, so the panel has to stay up after the key is let go.
    world.scene().input.PressKey("F3");
    world.Frames(1);
    world.scene().input.ReleaseKey("F3");
    world.Frames(1);
    EXPECT_TRUE(display.Panel->activeSelf());
}
