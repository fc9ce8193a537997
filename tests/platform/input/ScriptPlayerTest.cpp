// Input scripts played on a loop's clock: the same gestures at any frame times,
// which is what lets one script drive both the headless loop and the window.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

InputScript Parse(const std::string& text) {
    std::string error;
    auto script = InputScript::Parse(text, "test.txt", error);
    EXPECT_TRUE(script) << error;
    return script ? *script : InputScript{};
}

// One loop iteration: the player acts, the test looks at the input, the frame runs.
struct Loop {
    Scene scene;
    double clock = 0.0;
    struct Seen {
        double clock;
        glm::vec2 pointer;
        bool held, down, up;
    };
    std::vector<Seen> seen;
    bool Frame(ScriptPlayer& player, float dt) {
        if (!player.BeforeFrame(scene, clock, dt)) return false;
        const Input& in = scene.input;
        seen.push_back({clock, in.mousePosition(), in.GetMouseButton(0), in.GetMouseButtonDown(0), in.GetMouseButtonUp(0)});
        scene.Tick(dt);
        clock += dt;
        return true;
    }
};

} // namespace

TEST(ScriptPlayer, ADragFollowsTheClockWhateverTheFrameTimes) {
    const InputScript script = Parse("wait 0.1\ndrag 100,100 300,500 0.5\n");
    ScriptPlayer player(script);
    Loop loop;
    const float times[] = {0.01f, 0.05f, 0.03f};
    for (int i = 0; !player.Finished(loop.clock) && i < 200; ++i) ASSERT_TRUE(loop.Frame(player, times[i % 3]));
    ASSERT_TRUE(player.Finished(loop.clock));
    EXPECT_FALSE(player.holdsPointer());

    int downs = 0, ups = 0, rests = 0;
    double restedUntil = -1.0;
    for (const auto& s : loop.seen) {
        if (s.down) {
            ++downs;
            restedUntil = s.clock;
            EXPECT_GE(s.clock, 0.1 - 1e-9); // after the wait
            EXPECT_EQ(s.pointer, glm::vec2(100, 100));
        } else if (s.held && rests + 1 < ScriptPlayer::kPressFrames) {
            // The finger rests on the press point for a few frames first.
            ++rests;
            restedUntil = s.clock;
            EXPECT_EQ(s.pointer, glm::vec2(100, 100));
        } else if (s.held) {
            // On the straight line, as far along as the time since the rest says.
            const float t = std::min(1.0f, static_cast<float>((s.clock - restedUntil) / 0.5));
            EXPECT_NEAR(s.pointer.x, 100.0f + 200.0f * t, 1e-3f);
            EXPECT_NEAR(s.pointer.y, 100.0f + 400.0f * t, 1e-3f);
        }
        if (s.up) {
            ++ups;
            EXPECT_EQ(s.pointer, glm::vec2(300, 500));
            EXPECT_GE(s.clock - restedUntil, 0.5);
        }
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(rests, ScriptPlayer::kPressFrames - 1);
    EXPECT_EQ(ups, 1);
}

TEST(ScriptPlayer, AnUnknownTargetStopsWithItsLineAndQuitStopsTheRest) {
    {
        const InputScript script = Parse("wait 0.02\ntap \"Nobody Here\"\n");
        ScriptPlayer player(script);
        Loop loop;
        int frames = 0;
        while (loop.Frame(player, 0.05f) && frames < 100) ++frames;
        EXPECT_EQ(frames, 41); // the wait, then 2 s of game time for the target
        EXPECT_NE(player.error().find("script line 2"), std::string::npos) << player.error();
        EXPECT_NE(player.error().find("Nobody Here"), std::string::npos);
    }
    {
        const InputScript script = Parse("key S\nquit\nkey F12\n");
        ScriptPlayer player(script);
        Loop loop;
        ASSERT_TRUE(loop.Frame(player, 0.016f));
        EXPECT_TRUE(player.quit());
        ASSERT_TRUE(loop.Frame(player, 0.016f));
        EXPECT_FALSE(player.Finished(loop.clock)); // the line after the quit never ran
    }
}

TEST(ScriptPlayer, ACommandWaitsUpToTwoSecondsOfGameTimeForItsTarget) {
    // Names are looked up for real; where they are on screen does not matter here.
    const ScriptPlayer::Locator locate = [](Scene& scene, const std::string& target, std::string& error) {
        return ScriptPlayer::FindTarget(scene, target, error) ? std::optional<glm::vec2>(glm::vec2(10, 10)) : std::nullopt;
    };
    struct Case {
        const char* script;
        double appearsAt; // game time at which "Late" is created; negative: never
    };
    for (const Case& c : {Case{"tap Late\n", 1.0}, Case{"tap Late\n", -1.0}, Case{"drag Here Late 0.1\n", -1.0}}) {
        SCOPED_TRACE(std::string(c.script) + " appearing at " + std::to_string(c.appearsAt));
        const InputScript script = Parse(c.script);
        ScriptPlayer player(script, locate);
        Loop loop;
        loop.scene.CreateGameObject("Here");
        bool failed = false;
        for (int i = 0; i < 100 && !player.Finished(loop.clock); ++i) {
            if (c.appearsAt >= 0.0 && loop.scene.time.time + 1e-9 >= c.appearsAt && !loop.scene.Find("Late"))
                loop.scene.CreateGameObject("Late");
            if (!loop.Frame(player, 0.05f)) {
                failed = true;
                break;
            }
        }
        if (c.appearsAt >= 0.0) {
            EXPECT_FALSE(failed) << player.error();
            const auto press = std::find_if(loop.seen.begin(), loop.seen.end(), [](const auto& s) { return s.down; });
            ASSERT_NE(press, loop.seen.end());
            EXPECT_NEAR(press->clock, c.appearsAt, 1e-6); // pressed in the first frame it is there
        } else {
            ASSERT_TRUE(failed);
            EXPECT_NEAR(loop.scene.time.time, ScriptPlayer::kTargetWait, 1e-6);
            EXPECT_NE(player.error().find("script line 1: no live object named \"Late\""), std::string::npos)
                << player.error();
        }
    }
}

namespace {

// "tap NAME" on a widget presses at the centre of its rectangle, so the interface
// sees a click on it.
TEST(ScriptPlayer, ATapOnAWidgetClicksIt) {
    testsupport::TestWorld world;
    world.LoadSceneJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Next Button", "components": [
            {"type": "RectTransform", "anchoredPosition": [200, -300], "sizeDelta": [240, 120]},
            {"type": "Image"}, {"type": "Button"}]}]}]})");
    int clicks = 0;
    world.scene().Find("Next Button")->GetComponent<Button>()->onClick.Add(&clicks, [&clicks] { ++clicks; });
    const InputScript script = Parse("tap \"Next Button\"\n");
    ScriptPlayer player(script);
    double clock = 0.0;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(player.BeforeFrame(world.scene(), clock, testsupport::TestWorld::kFrame)) << player.error();
        world.Frames(1);
        clock += testsupport::TestWorld::kFrame;
    }
    EXPECT_EQ(clicks, 1);
}

} // namespace

// Instances keep their template's name, so a target may pick the K-th live, active
// match in creation order; a K past the last match is an error that says so.
TEST(ScriptPlayer, ANameEndingInANumberPicksThatMatch) {
    testsupport::TestWorld world;
    world.LoadSceneJson(R"({"objects": [
        {"name": "Chip", "position": [1, 0, 0]},
        {"name": "Row", "children": [{"name": "Chip", "active": false, "position": [2, 0, 0]},
                                     {"name": "Chip", "position": [3, 0, 0]}]},
        {"name": "Chip", "position": [4, 0, 0]},
        {"name": "Odd#Name", "position": [5, 0, 0]}]})");
    struct Case {
        std::string target;
        float x;           // world x of the object found; 0: none
        std::string error; // part of the error when none
    };
    const std::vector<Case> cases = {
        {"Chip", 1, ""},
        {"Chip#1", 1, ""},
        {"Chip#2", 3, ""}, // the inactive one does not count
        {"Chip#3", 4, ""},
        {"Row/Chip#1", 3, ""},
        {"Odd#Name", 5, ""},
        {"Chip#4", 0, "\"Chip#4\": only 3 live, active objects named \"Chip\""},
        {"Row/Chip#2", 0, "only 1 live, active object named \"Row/Chip\""},
        {"Chip#0", 0, "counted from #1"},
        {"Nobody#2", 0, "no live object named \"Nobody\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::string error;
        GameObject* found = ScriptPlayer::FindTarget(world.scene(), c.target, error);
        if (c.x != 0) {
            ASSERT_NE(found, nullptr) << error;
            EXPECT_EQ(found->transform().position().x, c.x);
        } else {
            EXPECT_EQ(found, nullptr);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}
