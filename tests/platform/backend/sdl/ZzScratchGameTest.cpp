// scratch: remove
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstdio>
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "support/GameWorld.h"
// Plays a GameWorld scene in a 540 by 960 window for a set number of frames, 120 by default, and
// is skipped unless SCRATCH_PNG names the screenshot file.
TEST(ZzScratch, Game) {
    const char* png = std::getenv("SCRATCH_PNG");
    if (!png) GTEST_SKIP();
    const int sink = platform::Log::AddSink([](platform::LogLevel, std::string_view line) { std::fprintf(stderr, "%.*s\n", (int)line.size(), line.data()); });
    testsupport::GameWorld world;
    platform::SdlBackend::Settings s;
    s.windowSize = {540, 960};
    s.frames = std::atoi(std::getenv("SCRATCH_FRAMES") ? std::getenv("SCRATCH_FRAMES") : "120");
    s.screenshot = png;
    std::optional<platform::InputScript> script;
    // The settings keep a pointer into the optional, so script is declared before the backend and
    // outlives its run.
    if (const char* sp = std::getenv("SCRATCH_SCRIPT")) { std::string err; script = platform::InputScript::Load(sp, err); ASSERT_TRUE(script) << err; s.script = &*script; }
    platform::SdlBackend b(s);
    EXPECT_EQ(b.Run(world.scene()), 0) << b.error();
    platform::Log::RemoveSink(sink);
}
