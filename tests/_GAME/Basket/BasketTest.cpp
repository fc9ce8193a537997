/*
 * Drives the basket through a whole game world and checks what happens to the rubbish list, the
 * glow on the pieces and the level's stage. Each test builds its own Room, acts through events,
 * features or a simulated finger, and lets frames run so that tweens and delayed destruction take
 * effect. The list is built from the pieces in the scene, shrinks as pieces are snapped, and ends
 * the stage when the last live one goes. Pulse tests read material colours frame by frame, so
 * their times are only as fine as a frame and carry a tolerance.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Basket/BasketRef.h"
#include "_GAME/ChangeMaterialUi/ChangeMaterialUiFeature.h"
#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameWorld.h"

using GAME::Basket::BasketFeature;
using GAME::Item::ItemRef;
using GAME::Level::LevelFeature;
using testsupport::GameWorld;

namespace {

const glm::vec4 kBlack{0, 0, 0, 1};
// The colour at the top of a pulse. Tests compare it exactly, so a pulse has to land on this value
// in some frame and not merely come near it.
const glm::vec4 kGlow{29, 1, 0, 1};

// A world whose first level is live; `next` more levels are spawned after it.
struct Room {
    explicit Room(int next = 0) {
        world.Frames(2);
        for (int i = 0; i < next; ++i) {
            level().SpawnNextLevelEvent.Invoke();
            world.Frames(1); // the previous instance is gone at the frame's end
        }
    }
    // The accessors ask the world afresh on each call. The level instance is replaced by a restart
    // or a next-level spawn, so a currentLevel pointer kept across one would refer to the old
    // instance.
    LevelFeature& level() { return world.Feature<LevelFeature>(); }
    BasketFeature& basket() { return world.Feature<BasketFeature>(); }
    std::string Name() { return level().currentLevel->Name; }
    // Looks under the current level's name, so the same number means a new piece after a restart.
    // A missing piece throws with its number instead of dereferencing null; the object found must
    // carry an ItemRef.
    ItemRef& Trash(int n) {
        auto* o = world.scene().FindByPath(Name() + "/Trash " + std::to_string(n));
        if (!o) throw std::runtime_error("no Trash " + std::to_string(n));
        return *o->GetComponent<ItemRef>();
    }
    // Entries whose piece was destroyed show up as "(dead)" instead of being skipped, so an
    // expected list of names also proves that no dead entry is left.
    std::vector<std::string> ListNames() {
        std::vector<std::string> names;
        for (const auto& item : basket().TrashItemsOnSceen) names.push_back(item ? item->gameObject().name : "(dead)");
        return names;
    }
    // Runs frames until `done` holds (checked after each frame) or `limit` seconds
    // have passed; returns the seconds run, more than `limit` if it never held.
    template <typename Pred> double Until(Pred done, double limit) {
        // Game time, not wall time, is measured. At least one frame runs before the first check,
        // so a condition that already holds still returns about one frame's length.
        const double from = world.scene().time.time;
        while (world.scene().time.time - from <= limit) {
            world.Frames(1);
            if (done()) return world.scene().time.time - from;
        }
        // A value past the limit lets callers tell a timeout from a hit: EXPECT_LT(Until(p, 3.5),
        // 3.5) fails on 4.5, and EXPECT_GT(Until(p, 4.0), 4.0) passes on 5.0.
        return limit + 1.0;
    }
    // Takes a piece off the list without any dragging. The object itself stays in the scene, so
    // Trash(n) can still find it afterwards.
    void Snap(ItemRef& item) { basket().DeleteItemFromTrashArrEvent.Invoke(platform::Ref<ItemRef>(&item)); }

    // The tutorial is over: every piece of rubbish may move.
    GameWorld world{GameWorld::WithStored({{"LevelSaves", GameWorld::StoredProgress("Level 1", true)}})};
};

// Reads just the first material of the first mesh renderer, so the piece must have one and must
// still be alive.
glm::vec4 Emission(ItemRef& item) { return item.MeshRenderers.front()->materials.front().emissionColor; }

TEST(Basket, RubbishDraggedIntoTheBasketLeavesTheListAndTheLastPieceEndsTheStage) {
    Room room;
    // A copy taken before the loop, so all three drags aim at the same point even though the last
    // one sets the basket moving.
    const glm::vec3 basket = room.level().currentLevel->Basket->Transform->position();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        room.world.Down(room.world.ScreenOf("Trash " + std::to_string(n)));
        room.world.Frames(1);
        room.world.Move(room.world.ScreenOf(basket));
        room.world.Frames(3);
        room.world.Up();
        room.world.Frames(1);
        // Of three pieces, 2, 1 and 0 remain after drags 1, 2 and 3. The count is checked one
        // frame after release, before the piece has finished flying in.
        EXPECT_EQ(room.basket().TrashItemsOnSceen.size(), static_cast<std::size_t>(3 - n));
        EXPECT_EQ(room.level().IsThirdStage, n == 3);
        room.world.Seconds(0.5f); // flown in and gone
    }
    EXPECT_EQ(room.world.scene().FindGameObjectsWithTag("ItemTrash").size(), 0u);
    EXPECT_EQ(room.level().LevelesLoadedData.LeaveGameProgess, 33);
}

TEST(Basket, TheListIsOrderedByGuidIdStablyInLevelOneOnly) {
    struct Case {
        int next;                        // levels spawned after the first
        std::vector<int> guids;          // given to Trash 1, 2, ... in tag-search order
        std::vector<std::string> order;  // the list built from them
    };
    // In the first case Trash 2 has the lowest id and comes first, while Trash 1 and Trash 3 tie
    // on 2 and keep their search order. In the second the ids fall from 4 to 1, so any sorting
    // would reverse the list; it must stay as found.
    const std::vector<Case> cases = {
        {0, {2, 1, 2}, {"Trash 2", "Trash 1", "Trash 3"}},
        {1, {4, 3, 2, 1}, {"Trash 1", "Trash 2", "Trash 3", "Trash 4"}},
    };
    for (const Case& c : cases) {
        Room room(c.next);
        SCOPED_TRACE(room.Name());
        for (std::size_t i = 0; i < c.guids.size(); ++i) {
            ItemRef& item = room.Trash(static_cast<int>(i) + 1);
            item.GuidId = c.guids[i];
            // The outline and the emission are spoilt on purpose, so the checks below pass only if
            // the rebuild sets them again.
            item.OutlineShader->front.lineColor = glm::vec4(0.0f);
            item.EmmitionMaterials.front()->emissionColor = kGlow;
        }
        room.basket().AddTrashElementsEvent.Invoke();
        EXPECT_EQ(room.ListNames(), c.order);

        ItemRef& first = room.Trash(1);
        for (const platform::OutlineParameters* pass : {&first.OutlineShader->back, &first.OutlineShader->front}) {
            EXPECT_EQ(pass->lineColor, glm::vec4(255, 255, 255, 0));
            EXPECT_EQ(pass->fillPass.GetColor("_PublicColor"), glm::vec4(255, 189, 0, 0));
        }
        EXPECT_EQ(first.EmmitionMaterials.front()->emissionColor, kBlack);
    }
}

TEST(Basket, TheFirstPulseComesThreeSecondsAfterTheBuildOnEveryMaterialButTheHeldItem) {
    Room room;
    platform::Scene& scene = room.world.scene();
    ItemRef& held = room.Trash(1);
    ItemRef& several = room.Trash(2); // a second mesh renderer with two materials
    ItemRef& skinned = room.Trash(3); // no mesh renderers: its skinned renderer pulses
    auto* extra = scene.CreateGameObject("Extra", &several.transform())->AddComponent<platform::MeshRenderer>();
    // Materials are resized before their addresses are collected below; a later resize could move
    // them and leave those pointers dangling.
    extra->materials.resize(2);
    several.MeshRenderers.emplace_back(extra);
    // This piece also has mesh renderers, so its skinned renderer has to stay dark. The skinned
    // one pulses just on the piece whose mesh renderer list is emptied below.
    auto* unused = scene.CreateGameObject("Unused", &several.transform())->AddComponent<platform::SkinnedMeshRenderer>();
    unused->materials.resize(1);
    several.SkinnedMeshRenderers.emplace_back(unused);
    auto* skin = scene.CreateGameObject("Skin", &skinned.transform())->AddComponent<platform::SkinnedMeshRenderer>();
    skin->materials.resize(1);
    skinned.MeshRenderers.clear();
    skinned.SkinnedMeshRenderers.emplace_back(skin);
    room.world.Feature<GAME::Item::ItemFeature>().reference = platform::Ref<ItemRef>(&held);

    const std::vector<platform::Material*> pulsing = {&several.MeshRenderers[0]->materials[0], &extra->materials[0],
                                                      &extra->materials[1], &skin->materials[0]};
    const std::vector<platform::Material*> plain = {&held.MeshRenderers[0]->materials[0], &unused->materials[0]};
    auto glowing = [&] { return pulsing.front()->emissionColor != kBlack; };

    // The rebuild starts the wait over, so the three seconds are counted from here and not from
    // when the room was made.
    room.basket().AddTrashElementsEvent.Invoke();
    EXPECT_NEAR(room.Until(glowing, 5.0), 3.0, 0.1);

    // Up to the glow colour and back to black, 0.35 s each way.
    std::vector<bool> peaked(pulsing.size(), false);
    const double ended = room.Until([&] {
        // Peaks are remembered per material because the top of the glow may show for a single
        // frame. The pulse counts as over when the first material is black again, and the others
        // must be black in that frame too.
        for (std::size_t i = 0; i < pulsing.size(); ++i) peaked[i] = peaked[i] || pulsing[i]->emissionColor == kGlow;
        for (platform::Material* m : plain) EXPECT_EQ(m->emissionColor, kBlack);
        return !glowing();
    }, 2.0);
    EXPECT_NEAR(ended, 0.7, 0.05);
    EXPECT_EQ(peaked, std::vector<bool>(pulsing.size(), true));
    for (platform::Material* m : pulsing) EXPECT_EQ(m->emissionColor, kBlack);

    // The return tweens restarted the wait: the next pulse follows about 3 s later.
    EXPECT_NEAR(room.Until(glowing, 5.0), 3.0, 0.1);
}

// The room changes between two pulses; the next pulse goes over the room as it is
// then, and runs its full length before the wait starts again. The can (Trash 2) also
// has a renderer on an object of its own, outside the piece, which may outlive it.
TEST(Basket, EachPulseGoesOverTheRoomAsItIsThen) {
    // Yes must reach the full glow, No must stay black throughout, and Gone marks a material
    // destroyed with its piece, whose pointer must not be read.
    enum class Glow { Yes, No, Gone };
    struct Case {
        const char* change;
        std::function<void(Room&, GAME::Item::ItemFeature&)> make;
        std::array<Glow, 4> next; // Trash 1, 2, 3 and the can's renderer outside it, in the next pulse
    };
    const Case cases[] = {
        {"nothing", [](Room&, GAME::Item::ItemFeature&) {}, {Glow::No, Glow::Yes, Glow::Yes, Glow::Yes}},
        {"the finger moves to another piece",
         [](Room& room, GAME::Item::ItemFeature& items) { items.reference = platform::Ref<ItemRef>(&room.Trash(2)); },
         {Glow::Yes, Glow::No, Glow::Yes, Glow::No}},
        {"the finger lets go", [](Room&, GAME::Item::ItemFeature& items) { items.reference.Reset(); },
         {Glow::Yes, Glow::Yes, Glow::Yes, Glow::Yes}},
        {"a piece leaves the list and lives on", [](Room& room, GAME::Item::ItemFeature&) { room.Snap(room.Trash(2)); },
         {Glow::No, Glow::No, Glow::Yes, Glow::No}},
        {"a piece loses one of its renderers",
         [](Room& room, GAME::Item::ItemFeature&) {
             // Only the first renderer goes. The test watches the piece's last built-in renderer,
             // so its material can still be read after this.
             room.world.scene().Destroy(&room.Trash(2).MeshRenderers.front()->gameObject());
         },
         {Glow::No, Glow::Yes, Glow::Yes, Glow::Yes}},
        {"a piece dies and stays in the list",
         [](Room& room, GAME::Item::ItemFeature&) { room.world.scene().Destroy(&room.Trash(2).gameObject()); },
         {Glow::No, Glow::Gone, Glow::Yes, Glow::No}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Room room;
        auto& items = room.world.Feature<GAME::Item::ItemFeature>();
        items.reference = platform::Ref<ItemRef>(&room.Trash(1));
        ItemRef& can = room.Trash(2);
        ASSERT_EQ(can.MeshRenderers.size(), 3u); // its last one stays when it loses the first
        std::array<platform::Material*, 4> materials{};
        for (int n = 1; n <= 3; ++n) materials[n - 1] = &room.Trash(n).MeshRenderers.back()->materials.front();
        // Created at the scene root and not under the can, so destroying the can leaves this
        // renderer and its material alive while the can's list entry is dead.
        auto* outside = room.world.scene().CreateGameObject("Can Shadow")->AddComponent<platform::MeshRenderer>();
        outside->materials.resize(1);
        can.MeshRenderers.emplace_back(outside);
        materials[3] = &outside->materials.front();

        // Trash 3 is expected to glow in each of the cases, which makes its material a fit clock
        // for when a pulse starts and ends.
        auto clock = [m = materials[2]] { return m->emissionColor != kBlack; };
        ASSERT_LT(room.Until(clock, 3.5), 3.5);
        ASSERT_LT(room.Until([&] { return !clock(); }, 1.0), 1.0); // a whole pulse before the change

        c.make(room, items);
        room.world.Frames(1);
        EXPECT_NEAR(room.Until(clock, 3.5), 3.0, 0.1);
        std::array<bool, 4> peaked{};
        const double length = room.Until([&] {
            for (std::size_t i = 0; i < materials.size(); ++i) {
                // Skipped before any read, since this material was destroyed along with its
                // renderer.
                if (c.next[i] == Glow::Gone) continue;
                peaked[i] = peaked[i] || materials[i]->emissionColor == kGlow;
                if (c.next[i] == Glow::No) {
                    EXPECT_EQ(materials[i]->emissionColor, kBlack) << "material " << i;
                }
            }
            return !clock();
        }, 1.0);
        EXPECT_NEAR(length, 0.7, 0.05);
        for (std::size_t i = 0; i < materials.size(); ++i) {
            if (c.next[i] != Glow::Gone) {
                // Checks both ways: a material marked Yes that never peaked fails, and so does one
                // marked No that did.
                EXPECT_EQ(peaked[i], c.next[i] == Glow::Yes) << "material " << i;
            }
        }
        // The wait runs from the pulse's end.
        EXPECT_NEAR(room.Until(clock, 3.5), 3.0, 0.1);
    }
}

TEST(Basket, TheLastPieceHeldWhenAPulseIsDueStillGlowsOnceReleased) {
    Room room;
    room.Snap(room.Trash(1));
    room.Snap(room.Trash(2));
    ItemRef& last = room.Trash(3);
    auto& items = room.world.Feature<GAME::Item::ItemFeature>();
    items.reference = platform::Ref<ItemRef>(&last);
    auto glowing = [&] { return Emission(last) != kBlack; };
    // Four seconds outlast the three-second wait, so at least one pulse falls due while the only
    // listed piece is held.
    EXPECT_GT(room.Until(glowing, 4.0), 4.0); // a pulse fell due while it was held: nothing to pulse

    items.reference.Reset();
    EXPECT_LT(room.Until(glowing, 3.5), 3.5);
}

TEST(Basket, TheGlowResumesWhenEveryPulsingPieceDiesMidPulse) {
    Room room;
    ItemRef& held = room.Trash(1);
    auto& items = room.world.Feature<GAME::Item::ItemFeature>();
    items.reference = platform::Ref<ItemRef>(&held);
    // The returned check refers to the item itself, so it may be run only while that piece is
    // alive.
    auto glows = [&](ItemRef& item) { return [&item] { return Emission(item) != kBlack; }; };
    ASSERT_LT(room.Until(glows(room.Trash(2)), 3.5), 3.5);

    room.world.Seconds(0.2f); // inside the 0.7 s pulse: both pulsing pieces go into the basket and die
    for (int n : {2, 3}) {
        room.Snap(room.Trash(n));
        // Snapping leaves the object in the scene, so it can still be looked up here and destroyed
        // in the middle of its glow.
        room.world.scene().Destroy(&room.Trash(n).gameObject());
    }
    room.world.Frames(1);
    items.reference.Reset();
    EXPECT_LT(room.Until(glows(held), 3.5), 3.5);
}

TEST(Basket, AfterARestartTheOldEntriesGoAtTheNextSnapAndTheNewPiecesEndTheStage) {
    Room room;
    room.Snap(room.Trash(1));
    room.level().RestartLevelEvent.Invoke();
    // Three old pieces, the one already snapped among them, plus three new ones make six.
    EXPECT_EQ(room.basket().TrashItemsOnSceen.size(), 6u); // the old instance is still in the scene
    // Lets the old instance go, so its entries in the list are dead by the time the next piece is
    // snapped.
    room.world.Frames(1);

    room.Snap(room.Trash(1));
    // One snap removes the snapped piece and the dead entries together. If the dead ones stayed,
    // the list could not run empty and the stage would not end.
    EXPECT_EQ(room.ListNames(), (std::vector<std::string>{"Trash 2", "Trash 3"}));
    room.Snap(room.Trash(2));
    EXPECT_FALSE(room.level().IsThirdStage);
    room.Snap(room.Trash(3));
    EXPECT_TRUE(room.level().IsThirdStage);
    EXPECT_EQ(room.level().LevelesLoadedData.LeaveGameProgess, 33);
}

TEST(Basket, TheLastPieceRaisesTheProgressAndOpensTheNextStage) {
    struct Case {
        int next;
        int progress;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {0, 33, {"MoveAway", "SecondStageGuide", "ShowSelections", "Stage2State"}}, // Level 1: material stage
        {1, 50, {"MoveAway", "ShowScrollBar", "ThirdStageGuide"}},                   // Level 2: none
    };
    for (const Case& c : cases) {
        Room room(c.next);
        SCOPED_TRACE(room.Name());
        std::vector<std::string> calls;
        int token = 0;
        // The token's address is the owner key for every handler, and each handler appends its
        // name to one shared list, so the order of calls across features can be compared.
        auto note = [&](platform::Slot<>& slot, const char* name) { slot.Add(&token, [&calls, name] { calls.push_back(name); }); };
        auto& ui = room.world.Feature<GAME::Ui::UIFeature>();
        note(room.basket().BasketMoveAwayEvent, "MoveAway");
        note(ui.SetSecondStageGuideEvent, "SecondStageGuide");
        note(ui.SetThirdStageGuideEvent, "ThirdStageGuide");
        note(room.world.Feature<GAME::ChangeMaterialUi::ChangeMaterialUiFeature>().ShowSelectionsContainer,
             "ShowSelections");
        note(room.world.Feature<GAME::Character::CharacterFeature>().SetStage2StateEvent, "Stage2State");
        note(room.world.Feature<GAME::ScrollBarUI::ScrollBarUIFeature>().ShowScrollBarEvent, "ShowScrollBar");

        // After a next-level spawn the list also holds the finished level's dead entries.
        std::size_t count = 0;
        for (const auto& item : room.basket().TrashItemsOnSceen) count += item ? 1 : 0;
        // Snaps all live pieces but the last. With a count of 3 that is Trash 1 and 2, after which
        // nothing may have been called and no progress added.
        for (std::size_t i = 1; i < count; ++i) room.Snap(room.Trash(static_cast<int>(i)));
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(room.level().LevelesLoadedData.LeaveGameProgess, 0);
        room.Snap(room.Trash(static_cast<int>(count)));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(room.level().LevelesLoadedData.LeaveGameProgess, c.progress);
        EXPECT_TRUE(room.level().IsThirdStage);
    }
}

TEST(Basket, TheBasketStartsThreeTenthsOfASecondAfterTheStageAndIsAtMinusFiftyTwoSecondsLater) {
    Room room;
    platform::Transform& basket = *room.level().currentLevel->Basket->Transform;
    const glm::vec3 start = basket.position();
    for (int n = 1; n <= 3; ++n) room.Snap(room.Trash(n));

    // The checkpoints fall at 0.28, 0.35, 2.25 and 2.35 s after the last snap, on either side of
    // the start at 0.3 s and the end at 0.3 + 2.0 = 2.3 s.
    room.world.Seconds(0.28f);
    EXPECT_EQ(basket.position(), start);
    room.world.Seconds(0.07f);
    EXPECT_NE(basket.position().x, start.x);
    room.world.Seconds(1.9f);
    EXPECT_GT(std::abs(basket.position().x + 50.0f), 0.01f); // in-out-back: past the end and coming back
    room.world.Seconds(0.1f);
    EXPECT_NEAR(basket.position().x, -50.0f, 1e-4f);
    EXPECT_NEAR(basket.position().y, start.y, 1e-4f);
    EXPECT_NEAR(basket.position().z, start.z, 1e-4f);
}

TEST(Basket, ARestartDuringTheWaitLeavesTheNewBasketInTheRoom) {
    Room room;
    for (int n = 1; n <= 3; ++n) room.Snap(room.Trash(n));
    // Still inside the 0.3 s wait, so the move is pending but has not begun when the level
    // restarts.
    room.world.Seconds(0.1f);
    room.level().RestartLevelEvent.Invoke();
    room.world.Frames(1);
    platform::Transform& basket = *room.level().currentLevel->Basket->Transform;
    const glm::vec3 start = basket.position();
    // Longer than the 2.3 s that the wait and the move take together, so a move carried over to
    // the new basket would show.
    room.world.Seconds(2.5f);
    EXPECT_EQ(basket.position(), start);
}

} // namespace
