/*
 * Checks how a victory request, the stage events and a teleport act on the current level's
 * character. Tests build a fresh Play, invoke events on the features, step the simulated world and
 * then read animator flags, transforms, captured log lines or the pulse count. Since the victory
 * arrives after a delay, how far the world is stepped decides what should be visible. Characters
 * are looked up through the current level, because a swap or a level change puts another object in
 * place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/Character/CharacterRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/Vibration/VibrationGameFeature.h"
#include "platform/core/Log.h"
#include "support/GameWorld.h"

using GAME::Character::CharacterFeature;
using GAME::Character::CharacterRef;
using GAME::Level::LevelFeature;
using testsupport::GameWorld;

namespace {

// A world with a live level ("Level 1" unless `next` more levels were spawned) that
// counts the victory's long haptic pulses.
struct Play {
    explicit Play(int next = 0) {
        world.Frames(2);
        for (int i = 0; i < next; ++i) {
            level().SpawnNextLevelEvent.Invoke();
            world.Frames(1);
        }
        // Registered after the set-up frames, so a pulse during level changes is not counted. The
        // callback captures `this`, so a Play has to stay where it was built.
        world.Feature<GAME::Vibration::VibrationGameFeature>().NormalLongVibrateEvent.Add(&vibrations,
                                                                                           [this] { ++vibrations; });
    }
    LevelFeature& level() { return world.Feature<LevelFeature>(); }
    CharacterFeature& character() { return world.Feature<CharacterFeature>(); }
    // Reads currentLevel anew on each call, so it follows level changes. It needs a live level
    // whose Character is set, which is no longer so once a replacement has taken over.
    CharacterRef& LevelCharacter() { return *level().currentLevel->Character; }
    // Needs CharacterToReplace to be set, so it can't be called after that reference is reset.
    CharacterRef& Replacement() { return *LevelCharacter().CharacterToReplace->GetComponent<CharacterRef>(); }
    bool Celebrating(CharacterRef& c) { return c.Animator->GetBool("Victory"); }

    GameWorld world;
    platform::LogCapture log;
    int vibrations = 0;
};

TEST(Character, VictoryComesOnePointThreeSecondsAfterTheRequestWithOrWithoutAReplacement) {
    struct Case {
        const char* name;
        bool replace;
        bool teleportAfterChanging;
        glm::vec3 standsAt; // local position of the celebrating character
    };
    const glm::vec3 teleported{0.5f, 0.0f, -0.4f}; // a material-stage choice moved the character here
    const glm::vec3 own{1.0f, 0.0f, 2.0f};          // the replacement's TeleportPos
    const std::vector<Case> cases = {
        {"no replacement", false, false, teleported},
        {"replacement where the old one stood", true, false, teleported},
        {"replacement at its own place", true, true, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play play;
        CharacterRef& old = play.LevelCharacter();
        if (!c.replace) old.CharacterToReplace.Reset();
        else {
            play.Replacement().TeleportAfterChanging = c.teleportAfterChanging;
            // Set in both replacement cases: with the flag off the celebration must still happen
            // at `teleported`, which shows that the flag, not the stored position, decides.
            play.Replacement().TeleportPos = own;
        }
        play.character().HardTeleportCharacterEvent.Invoke(teleported);
        play.character().SwithStateToVictoryEvent.Invoke();

        // 1.25 s is just short of the 1.3 s delay, and the further 0.1 s below makes 1.35 s, so
        // the two checks bracket the moment.
        play.world.Seconds(1.25f);
        EXPECT_FALSE(play.Celebrating(old));
        EXPECT_EQ(play.log.Count("SpawnSmokeExplosion"), 0);
        EXPECT_EQ(play.vibrations, 0);

        play.world.Seconds(0.1f);
        ASSERT_TRUE(play.character().CurrentCharacter);
        CharacterRef& now = *play.character().CurrentCharacter;
        // After a swap `old` refers to a destroyed object, so only addresses are compared here.
        EXPECT_EQ(&now == &old, !c.replace);
        EXPECT_EQ(static_cast<bool>(play.level().currentLevel->Character), !c.replace); // the old object is gone
        EXPECT_EQ(now.transform().parent(), &play.level().currentLevel->transform());
        EXPECT_EQ(now.transform().localPosition, c.standsAt);
        EXPECT_TRUE(play.Celebrating(now));
        EXPECT_EQ(play.log.Count("SpawnSmokeExplosion"), 1);
        EXPECT_EQ(play.vibrations, 1);
    }
}

TEST(Character, StageTwoSetsItsAnimationOnlyWhenTheCharacterAsksForIt) {
    for (bool asks : {true, false}) {
        SCOPED_TRACE(asks);
        Play play;
        CharacterRef& kid = play.LevelCharacter();
        kid.ChangeAnimationOnStage2 = asks;
        play.character().SetStage2StateEvent.Invoke();
        EXPECT_EQ(kid.Animator->GetBool("Stage2"), asks);
        // Stage 3 must neither clear the flag when it was set nor set it when it was not.
        play.character().SetStage3StateEvent.Invoke();
        EXPECT_EQ(kid.Animator->GetBool("Stage2"), asks);
        EXPECT_FALSE(play.Celebrating(kid));
    }
}

TEST(Character, ATeleportSetsTheLocalPosition) {
    Play play;
    // Moving the level separates local from world space: local x 1 under a level at 10 gives world
    // x 11, whereas writing the world position would leave local x at -9.
    play.level().currentLevel->transform().localPosition = {10.0f, 0.0f, 0.0f};
    play.character().HardTeleportCharacterEvent.Invoke({1.0f, 0.0f, 2.0f});
    const platform::Transform& t = play.LevelCharacter().transform();
    EXPECT_EQ(t.localPosition, glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_NEAR(t.position().x, 11.0f, 1e-5f);
}

TEST(Character, ALevelWithoutASecondStageHasNoCharacterBehaviour) {
    Play play(1); // Level 2
    ASSERT_FALSE(play.level().currentLevel->HaveSecondStage);
    CharacterRef& kid = play.LevelCharacter();
    EXPECT_NE(play.character().CurrentCharacter.Get(), &kid); // the idle step left it as it was
    EXPECT_TRUE(kid.gameObject().GetComponentsInChildren<platform::ParticleEffect>().empty()); // no sad emoji

    play.character().SwithStateToVictoryEvent.Invoke();
    // Well past the 1.3 s delay, so a victory that had been scheduled would show by now.
    play.world.Seconds(2.0f);
    EXPECT_FALSE(play.Celebrating(kid));
    EXPECT_TRUE(play.level().currentLevel->Character);
    EXPECT_EQ(play.log.Count("SpawnSmokeExplosion"), 0);
    EXPECT_EQ(play.vibrations, 0);
}

TEST(Character, AVictoryStillWaitingEndsWithItsLevel) {
    struct Case {
        const char* name;
        std::function<void(LevelFeature&)> leave;
    };
    const std::vector<Case> cases = {
        {"restart", [](LevelFeature& l) { l.RestartLevelEvent.Invoke(); }},
        {"next level", [](LevelFeature& l) { l.SpawnNextLevelEvent.Invoke(); }},
        {"home", [](LevelFeature& l) { l.ResetLevelInitializationEvent.Invoke(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play play;
        play.character().SwithStateToVictoryEvent.Invoke();
        // Leaves while the request is still pending, 0.5 s into the 1.3 s delay.
        play.world.Seconds(0.5f);
        c.leave(play.level());
        // Brings the total to 2.5 s, so a wait that outlived its level would have fired.
        play.world.Seconds(2.0f);

        EXPECT_EQ(play.log.Count("SpawnSmokeExplosion"), 0);
        EXPECT_EQ(play.vibrations, 0);
        // Without a current level there is no character to look at, and the log and pulse checks
        // above stand alone.
        if (play.level().currentLevel) {
            CharacterRef& kid = play.LevelCharacter(); // not swapped for the happy one
            EXPECT_FALSE(play.Celebrating(kid));
        }
    }
}

} // namespace
