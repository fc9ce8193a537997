/*
 * Plays the game's character events in a real game world and checks the particle effects that
 * result, looking them up by object name. Each test builds its own Effects, invokes slots on the
 * character or VFX feature, runs the world long enough for the effect to appear, then reads size
 * and position from the scene. Emojis are expected under the character, so they are searched among
 * its children; the smoke is expected to have no parent, so it is searched among the scene's root
 * objects. Time must pass between an event and its check, because the victory has a wait and a
 * replaced emoji goes only at the end of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/Character/CharacterRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/VFX/VFXFeature.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEffect.h"
#include "support/GameWorld.h"

using GAME::Character::CharacterFeature;
using GAME::Character::CharacterRef;
using GAME::Level::LevelFeature;
using GAME::VFX::VFXFeature;
using testsupport::GameWorld;

namespace {

struct Effects {
    Effects() { world.Frames(2); } // "Level 1", which has a material stage
    CharacterFeature& character() { return world.Feature<CharacterFeature>(); }
    CharacterRef& LevelCharacter() { return *world.Feature<LevelFeature>().currentLevel->Character; }
    // The emoji effects under a character: names of their objects.
    std::vector<std::string> Emojis(const CharacterRef& c) {
        std::vector<std::string> names;
        // Collects names rather than a count, so that an old emoji left beside the new one shows
        // up by name in the failed comparison.
        for (auto* fx : c.gameObject().GetComponentsInChildren<platform::ParticleEffect>())
            names.push_back(fx->gameObject().name);
        return names;
    }
    platform::ParticleEffect& Emoji(const CharacterRef& c) {
        auto found = c.gameObject().GetComponentsInChildren<platform::ParticleEffect>();
        // Throws instead of picking one, so a size or position is never read from the wrong
        // effect. Fetch the emoji again after each stage event, because the event replaces it.
        if (found.size() != 1) throw std::runtime_error("not exactly one emoji");
        return *found.front();
    }
    // Looks at root objects only: a smoke parented to a character would come back as null, just
    // like one that is gone.
    platform::GameObject* Smoke() {
        for (auto* o : world.scene().RootObjects())
            if (o->name == "SmokeExplosion") return o;
        return nullptr;
    }

    GameWorld world;
};

using Names = std::vector<std::string>;

TEST(VFX, EachStageEmojiReplacesTheLastAndTheVictoryEmojiHangsHigher) {
    Effects fx;
    fx.world.Feature<VFXFeature>().EmojiYOffset = 100.0f; // declared only: no effect
    CharacterRef& kid = fx.LevelCharacter();
    // Without a replacement the victory keeps this same character, so kid and the position taken
    // below hold for all four steps.
    kid.CharacterToReplace.Reset();
    const glm::vec3 at = kid.transform().position();

    struct Step {
        const char* emoji;
        float rise; // above the character, on top of its EmojiYOffset
    };
    // The steps build on each other and must stay in this order. The null slot marks the emoji
    // that is already there before an event is invoked.
    const std::vector<std::pair<platform::Slot<>*, Step>> steps = {
        {nullptr, {"EmojiSad", 0.0f}}, // shown by the level spawn
        {&fx.character().SetStage2StateEvent, {"EmojiThinking", 0.0f}},
        {&fx.character().SetStage3StateEvent, {"EmojiSmile", 0.0f}},
        {&fx.character().SwithStateToVictoryEvent, {"EmojiParty", 2.5f}},
    };
    for (const auto& [slot, step] : steps) {
        SCOPED_TRACE(step.emoji);
        if (slot) slot->Invoke();
        fx.world.Seconds(1.4f); // past the victory's wait; the replaced emoji is gone at the frame's end
        ASSERT_EQ(fx.Emojis(kid), Names{step.emoji});
        platform::ParticleEffect& emoji = fx.Emoji(kid);
        EXPECT_EQ(emoji.startSize, kid.EmojiScal);
        const glm::vec3 p = emoji.transform().position();
        EXPECT_NEAR(p.x, at.x, 1e-4f);
        // For the victory step this is the character's height plus its own EmojiYOffset plus 2.5;
        // the other steps add nothing.
        EXPECT_NEAR(p.y, at.y + kid.EmojiYOffset + step.rise, 1e-4f);
        EXPECT_NEAR(p.z, at.z, 1e-4f);
    }
}

TEST(VFX, AfterASwapTheVictoryEmojiComesFromTheReplacementAndHangsFromIt) {
    Effects fx;
    // The offset and size are set on the replacement before the events, with values of its own, so
    // the checks can tell whose settings the victory emoji used.
    CharacterRef& happy = *fx.LevelCharacter().CharacterToReplace->GetComponent<CharacterRef>();
    happy.EmojiYOffset = 3.0f;
    happy.EmojiScal = 1.7f;
    fx.character().SetStage3StateEvent.Invoke();
    fx.character().SwithStateToVictoryEvent.Invoke();
    fx.world.Seconds(1.4f);

    CharacterRef& now = *fx.character().CurrentCharacter;
    ASSERT_EQ(fx.Emojis(now), Names{"EmojiParty"});
    platform::ParticleEffect& emoji = fx.Emoji(now);
    EXPECT_EQ(emoji.startSize, 1.7f);
    // The emoji must hang 3.0 + 2.5 = 5.5 above the character that is current after the swap.
    EXPECT_NEAR(emoji.transform().position().y, now.transform().position().y + 3.0f + 2.5f, 1e-4f);
    // Searches the whole scene, since a leftover under the old character would not be among the
    // children of the new one.
    for (auto* o : fx.world.scene().Objects()) EXPECT_NE(o->name, "EmojiSmile"); // gone with the old character
}

TEST(VFX, TheSmokeStandsAloneOneUnitTowardsMinusZAndIsGoneAfterTwoSeconds) {
    Effects fx;
    platform::LogCapture log;
    // The position, the start size 40 and the extra height 0.6 give y = 2.0 + 0.6 = 2.6 and z =
    // 3.0 - 1.0 = 2.0, with x unchanged.
    fx.world.Feature<VFXFeature>().SpawnSmokeExplosionEvent.Invoke({1.0f, 2.0f, 3.0f}, 40.0f, 0.6f);
    EXPECT_EQ(log.Count("SpawnSmokeExplosion"), 1);
    platform::GameObject* smoke = fx.Smoke();
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->transform().parent(), nullptr);
    EXPECT_EQ(smoke->GetComponent<platform::ParticleEffect>()->startSize, 40.0f);
    const glm::vec3 p = smoke->transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.6f, 1e-5f);
    EXPECT_NEAR(p.z, 2.0f, 1e-5f);

    // The two waits bracket the two-second life: still the same object at 1.95 s, gone at 2.05 s.
    fx.world.Seconds(1.95f);
    EXPECT_EQ(fx.Smoke(), smoke);
    fx.world.Seconds(0.1f);
    EXPECT_EQ(fx.Smoke(), nullptr);
}

TEST(VFX, TheVictorySmokeGoesOffAtTheCharacterAndDoesNotFollowIt) {
    Effects fx;
    CharacterRef& kid = fx.LevelCharacter();
    kid.CharacterToReplace.Reset();
    fx.character().SwithStateToVictoryEvent.Invoke();
    fx.world.Seconds(1.4f);
    platform::GameObject* smoke = fx.Smoke();
    ASSERT_NE(smoke, nullptr);
    const glm::vec3 at = kid.transform().position();
    // Computed once, before the teleport, so the second comparison measures against the old place.
    // If the smoke followed the character, it would fail there.
    const glm::vec3 expected{at.x, at.y + kid.SmokeYOffset, at.z - 1.0f};
    EXPECT_NEAR(glm::distance(smoke->transform().position(), expected), 0.0f, 1e-4f);

    fx.character().HardTeleportCharacterEvent.Invoke({0.0f, 0.0f, 0.0f});
    fx.world.Frames(1);
    EXPECT_NEAR(glm::distance(smoke->transform().position(), expected), 0.0f, 1e-4f);
}

} // namespace
