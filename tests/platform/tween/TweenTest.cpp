#include <gtest/gtest.h>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

using testsupport::TestWorld;

namespace {

TEST(Tween, ReachesItsEndExactlyAndCallsOnCompleteOnce) {
    TestWorld world;
    platform::Transform& t = world.scene().CreateGameObject("Box")->transform();
    int completed = 0, killed = 0;
    platform::tween::Move(t, {3, 0, 0}, 0.3f)->OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    world.Frames(9); // 0.15 s: OutQuad is past the middle
    EXPECT_GT(t.position().x, 1.5f);
    EXPECT_LT(t.position().x, 3.0f);
    world.Frames(10);
    EXPECT_EQ(t.position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(world.scene().tweens.Count(), 0u);
}

TEST(Tween, KillStopsWhereItIsWithoutCompletingAndTellsItsOwnerOnce) {
    TestWorld world;
    platform::Transform& t = world.scene().CreateGameObject("Box")->transform();
    int completed = 0, killed = 0;
    auto tween = platform::tween::Move(t, {3, 0, 0}, 1.0f);
    tween->SetEase(platform::Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    world.Frames(30);
    tween->Kill();
    const float x = t.position().x;
    world.Frames(60);
    EXPECT_FLOAT_EQ(t.position().x, x);
    EXPECT_NEAR(x, 1.5f, 0.06f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

TEST(Tween, DiesWithItsTargetWithoutCompletingAndTellsItsOwnerOnce) {
    TestWorld world;
    platform::GameObject* box = world.scene().CreateGameObject("Box");
    int completed = 0, killed = 0;
    platform::tween::Scale(box->transform(), 0.0f, 1.0f)->OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    world.Frames(5);
    world.scene().Destroy(box);
    world.Frames(100);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(world.scene().tweens.Count(), 0u);
}

TEST(Tween, LoopsRestartAndSequencesPlayInOrder) {
    TestWorld world;
    platform::Transform& t = world.scene().CreateGameObject("Box")->transform();
    auto seq = platform::tween::NewSequence(world.scene());
    platform::tween::Append(*seq, world.scene(), platform::tween::MoveX(t, 1.0f, 0.5f));
    seq->AppendInterval(0.5f);
    platform::tween::Append(*seq, world.scene(), platform::tween::MoveY(t, 2.0f, 0.5f));
    seq->SetLoops(2);
    world.Seconds(0.75f); // first move done, in the pause
    EXPECT_FLOAT_EQ(t.position().x, 1.0f);
    EXPECT_FLOAT_EQ(t.position().y, 0.0f);
    world.Seconds(0.9f); // the second loop has restarted from the start values
    EXPECT_FLOAT_EQ(t.position().y, 0.0f);
    EXPECT_LT(t.position().x, 1.0f);
    world.Seconds(1.5f);
    EXPECT_EQ(t.position(), glm::vec3(1, 2, 0));
    EXPECT_FALSE(seq->IsActive());
}

TEST(Tween, OnesThatFinishLeaveTheRestSteppingInCreationOrder) {
    TestWorld world;
    platform::Transform& t = world.scene().CreateGameObject("Box")->transform();
    using platform::Ease;
    // Three drive x and the one stepped last wins a frame: x follows the last while
    // the short middle one finishes and leaves. Only the last goes past 10.
    platform::tween::MoveX(t, 10.0f, 1.0f)->SetEase(Ease::Linear);
    platform::tween::MoveX(t, 5.0f, 0.1f)->SetEase(Ease::Linear);
    platform::tween::MoveX(t, 20.0f, 1.0f)->SetEase(Ease::Linear);
    world.Frames(30);
    EXPECT_GT(t.position().x, 10.0f);
    EXPECT_EQ(world.scene().tweens.Count(), 2u);
}

TEST(Tween, OneDetachedWhileTheRunnerStepsLeavesTheRunner) {
    TestWorld world;
    platform::Transform& t = world.scene().CreateGameObject("Box")->transform();
    std::shared_ptr<platform::Sequence> later;
    platform::TweenHandle sideways;
    // Stepped first, the short one hands the running one, not stepped yet in that
    // frame, to a sequence that waits 0.5 s.
    platform::tween::MoveY(t, 1.0f, 0.1f)->OnComplete([&] {
        later = platform::tween::NewSequence(world.scene());
        later->AppendInterval(0.5f);
        platform::tween::Append(*later, world.scene(), sideways);
    });
    sideways = platform::tween::MoveX(t, 4.0f, 1.0f);
    sideways->SetEase(platform::Ease::Linear);
    world.Frames(8);
    ASSERT_TRUE(later);
    EXPECT_EQ(world.scene().tweens.Count(), 1u); // the sequence
    const float x = t.position().x;
    world.Frames(12); // in the sequence's pause: nothing moves it
    EXPECT_FLOAT_EQ(t.position().x, x);
    world.Seconds(1.5f);
    EXPECT_NEAR(t.position().x, 4.0f, 1e-5f);
}

TEST(Tween, EasesHaveTheirShapes) {
    using platform::Ease;
    struct Case { Ease ease; float at; float low; float high; };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.499f, 0.501f},
        {Ease::OutQuad, 0.5f, 0.749f, 0.751f},
        {Ease::InBack, 0.2f, -0.2f, -0.01f},   // pulls back first
        {Ease::OutBack, 0.8f, 1.01f, 1.2f},    // overshoots
        {Ease::InOutBack, 0.1f, -0.2f, -0.001f},
        {Ease::InOutSine, 0.5f, 0.499f, 0.501f},
    };
    for (const Case& c : cases) {
        const float v = platform::Evaluate(c.ease, c.at);
        EXPECT_GE(v, c.low) << static_cast<int>(c.ease);
        EXPECT_LE(v, c.high) << static_cast<int>(c.ease);
        EXPECT_NEAR(platform::Evaluate(c.ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(platform::Evaluate(c.ease, 1.0f), 1.0f, 1e-5f);
    }
}

TEST(Tween, RotateTurnsTheShortestWay) {
    TestWorld world;
    platform::Transform& t = world.scene().CreateGameObject("Box")->transform();
    t.SetEulerAngles({0, 350, 0});
    platform::tween::Rotate(t, {0, 10, 0}, 1.0f)->SetEase(platform::Ease::Linear);
    world.Seconds(0.5f);
    const float y = t.eulerAngles().y;
    EXPECT_TRUE(y < 1.0f || y > 359.0f) << y; // through 0, not through 180
    world.Seconds(0.6f);
    EXPECT_NEAR(t.eulerAngles().y, 10.0f, 1e-3f);
}


// A looping sequence rewinds its steps at each new loop; a step whose target has gone
// must not be written then: its setter reaches the target by reference.
TEST(Tween, ALoopingSequenceWritesNothingToATargetThatHasGone) {
    TestWorld world;
    platform::Object target; // stays in memory after it is marked dead, so writes can be counted
    float value = 0.0f;
    int writesAfterDeath = 0;
    bool dead = false;
    auto step = platform::tween::To<float>(world.scene(), target, [&] { return value; }, [&](const float& v) {
        value = v;
        writesAfterDeath += dead;
    }, 1.0f, 0.5f);
    auto seq = platform::tween::NewSequence(world.scene());
    platform::tween::Append(*seq, world.scene(), step);
    seq->SetLoops(-1);
    world.Seconds(0.25f);
    ASSERT_GT(value, 0.0f);
    target.MarkDead();
    dead = true;
    world.Seconds(1.5f); // three rewinds
    EXPECT_EQ(writesAfterDeath, 0);
}

} // namespace
