#include <gtest/gtest.h>

#include "platform/core/Routine.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using testsupport::TestWorld;

namespace {

struct Trace {
    std::vector<std::string> steps;
};

platform::Routine Waits(platform::Scene& scene, Trace& trace) {
    trace.steps.push_back("begin@" + std::to_string(scene.time.frameCount));
    co_await platform::NextFrame{};
    trace.steps.push_back("next@" + std::to_string(scene.time.frameCount));
    co_await platform::WaitForSeconds{0.5f};
    trace.steps.push_back("half@" + std::to_string(scene.time.frameCount));
    co_await platform::EndOfFrame{};
    trace.steps.push_back("end@" + std::to_string(scene.time.frameCount));
}

TEST(Routine, RunsAtOnceToItsFirstWaitThenResumesOnItsWaits) {
    TestWorld world;
    auto* owner = world.scene().CreateGameObject("Owner")->AddComponent<testsupport::Recorder>();
    world.Frames(1); // frame 1
    Trace trace;
    owner->StartRoutine(Waits(world.scene(), trace));
    EXPECT_EQ(trace.steps, std::vector<std::string>{"begin@1"});
    world.Frames(1); // frame 2: the next-frame wait is over
    EXPECT_EQ(trace.steps.back(), "next@2");
    // Frame k begins at t = (k - 1) / 60. The wait began in frame 2, so it is due at
    // t >= 31/60: frame 32.
    world.Frames(29);
    EXPECT_EQ(trace.steps.back(), "next@2");
    world.Frames(1);
    ASSERT_EQ(trace.steps.size(), 4u); // the seconds wait, then its end-of-frame wait, same frame
    EXPECT_EQ(trace.steps[2], "half@32");
    EXPECT_EQ(trace.steps[3], "end@32");
    EXPECT_EQ(world.scene().routines.Count(), 0u);
}

TEST(Routine, EndsWithItsOwnerAndWithStopAllRoutines) {
    TestWorld world;
    auto* first = world.scene().CreateGameObject("First")->AddComponent<testsupport::Recorder>();
    auto* second = world.scene().CreateGameObject("Second")->AddComponent<testsupport::Recorder>();
    Trace a, b;
    first->StartRoutine(Waits(world.scene(), a));
    second->StartRoutine(Waits(world.scene(), b));
    world.scene().Destroy(&first->gameObject());
    second->StopAllRoutines();
    world.Frames(40);
    EXPECT_EQ(a.steps.size(), 2u); // the owner lived to the end of that frame, then never again
    EXPECT_EQ(b.steps.size(), 1u);
    EXPECT_EQ(world.scene().routines.Count(), 0u);
}

// Its first step stops every routine of its owner, including the one further down
// the stack that started it.
platform::Routine StopsItsOwnersRoutines(platform::Component& owner, Trace& trace) {
    trace.steps.push_back("inner");
    owner.StopAllRoutines();
    trace.steps.push_back("inner goes on");
    co_await platform::NextFrame{};
    trace.steps.push_back("inner resumed");
}

platform::Routine StartsAStopper(platform::Component& owner, Trace& trace, bool waitFirst) {
    if (waitFirst) co_await platform::NextFrame{}; // then the start happens inside a walk
    trace.steps.push_back("outer");
    owner.StartRoutine(StopsItsOwnersRoutines(owner, trace));
    trace.steps.push_back("outer goes on"); // a step that was running runs to its wait
    co_await platform::NextFrame{};
    trace.steps.push_back("outer resumed");
}

TEST(Routine, AStopFromANestedRoutineEndsTheRunningOnesWhenTheySuspend) {
    for (const bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "started in the routines phase" : "started from a component");
        TestWorld world;
        auto* owner = world.scene().CreateGameObject("Owner")->AddComponent<testsupport::Recorder>();
        Trace trace;
        owner->StartRoutine(StartsAStopper(*owner, trace, waitFirst));
        world.Frames(3);
        EXPECT_EQ(trace.steps, (std::vector<std::string>{"outer", "inner", "inner goes on", "outer goes on"}));
        EXPECT_EQ(world.scene().routines.Count(), 0u);
    }
}

platform::Routine EndsAtOnce(Trace& trace) {
    trace.steps.push_back("done");
    co_return;
}

TEST(Routine, ARoutineStartedWhereAnEndedOneWasBelongsToItsOwnOwnerOnly) {
    TestWorld world;
    auto* first = world.scene().CreateGameObject("First")->AddComponent<testsupport::Recorder>();
    auto* second = world.scene().CreateGameObject("Second")->AddComponent<testsupport::Recorder>();
    Trace a, b;
    for (int i = 0; i < 3; ++i) first->StartRoutine(EndsAtOnce(a)); // each ends before Start returns
    second->StartRoutine(Waits(world.scene(), b));
    first->StopAllRoutines();
    world.scene().Destroy(&first->gameObject());
    world.Frames(2);
    EXPECT_EQ(a.steps.size(), 3u);
    EXPECT_EQ(b.steps.size(), 2u); // the second owner's routine goes on to its next wait
    EXPECT_EQ(world.scene().routines.Count(), 1u);
}

} // namespace
