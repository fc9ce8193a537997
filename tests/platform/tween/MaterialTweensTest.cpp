/*
 * Steps colour tweens in a test world frame by frame and checks the colours, the callbacks and the
 * scene's tween count against each other. A tween covers either one material or a list of them,
 * and a list can be handed from a finished tween to its successor or kept by the caller and
 * reused. Materials live inside their renderer's vector and tweens reach them by address, so each
 * test sizes that vector before taking any address. Destroying a game object takes effect only
 * once a frame has been stepped, which is why the tests advance the world before they look for a
 * loss.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/tween/ColorTargets.h"
#include "platform/tween/MaterialTweens.h"
#include "support/TestWorld.h"

using testsupport::TestWorld;

namespace {

// The end value 29 would fail the exact comparison if a colour were clamped to one anywhere on the
// way. One property is also a field of the material, the other is reached here by name alone.
TEST(MaterialTween, DrivesANamedColourPastOneToItsEnd) {
    TestWorld world;
    auto* renderer = world.scene().CreateGameObject("Can")->AddComponent<platform::MeshRenderer>();
    renderer->materials.resize(1);
    platform::Material& m = renderer->materials.front();
    int completed = 0;
    for (const char* property : {"_EmissionColor", "_PublicColor"}) {
        SCOPED_TRACE(property);
        // At a sixtieth of a second a frame, 0.3 s is 18 frames and red climbs about 1.6 in each.
        // The tolerance of 0.6 round 14.5 therefore catches a tween that is even one frame early
        // or late.
        platform::tween::Color(world.scene(), m, property, {29, 1, 0, 1}, 0.3f)
            ->SetEase(platform::Ease::Linear)
            .OnComplete([&] { ++completed; });
        world.Seconds(0.15f);
        EXPECT_NEAR(m.GetColor(property).x, 14.5f, 0.6f);
        world.Seconds(0.2f);
        EXPECT_EQ(m.GetColor(property), glm::vec4(29, 1, 0, 1));
    }
    EXPECT_EQ(m.color, glm::vec4(1.0f)); // other properties untouched
    EXPECT_EQ(completed, 2);
}

// Losing the target has to remove the tween without running its completion callback. The material
// hangs two levels below the destroyed object, so the loss must travel from parent to child to
// renderer to material.
TEST(MaterialTween, DiesSilentlyWithTheRenderersObject) {
    TestWorld world;
    platform::GameObject* can = world.scene().CreateGameObject("Can");
    auto* renderer = world.scene().CreateGameObject("Mesh", &can->transform())->AddComponent<platform::MeshRenderer>();
    renderer->materials.resize(2);
    // Tells when the material is gone without touching its memory, which the raw renderer pointer
    // could not do after the destroy.
    const platform::Ref<platform::Material> material(&renderer->materials[1]);
    int completed = 0;
    platform::tween::Color(world.scene(), renderer->materials[1], "_EmissionColor", {29, 1, 0, 1}, 1.0f)
        ->OnComplete([&] { ++completed; });
    world.Frames(5);
    world.scene().Destroy(can); // the parent: the renderer goes with it
    EXPECT_TRUE(material);      // until the end of the frame
    world.Frames(1);
    EXPECT_FALSE(material);
    // Runs well past the tween's one second, so a tween that had survived would have completed by
    // now and been counted.
    world.Seconds(1.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.scene().tweens.Count(), 0u);
}

// One tween serves the whole list: completion and kill are counted once for the tween, a lost
// material once for each material.
TEST(MaterialTween, ManyTogetherGoAsOneEachAndCarryOnPastTheOnesThatDie) {
    TestWorld world;
    std::vector<platform::GameObject*> cans;
    std::vector<platform::Material*> materials;
    for (int i = 0; i < 3; ++i) {
        cans.push_back(world.scene().CreateGameObject("Can"));
        auto* renderer = cans.back()->AddComponent<platform::MeshRenderer>();
        renderer->materials.resize(1);
        renderer->materials[0].emissionColor = {static_cast<float>(i), 0, 0, 1}; // start values differ
        materials.push_back(&renderer->materials[0]);
    }
    int gone = 0, completed = 0, killed = 0;
    auto tween = platform::tween::Colors(world.scene(), materials, "_EmissionColor", {29, 1, 0, 1}, 0.3f);
    tween->SetEase(platform::Ease::Linear);
    tween->OnMaterialGone([&] { ++gone; }).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    world.Seconds(0.15f);
    // Each material blends from its own start: red is halfway at 14.5, 15 and 15.5 for starts 0, 1
    // and 2.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(materials[i]->emissionColor.x, (i + 29.0f) / 2.0f, 0.6f) << i;
    // From the next frame on materials[1] dangles. It stays in the vector, but the checks below
    // read only entries 0 and 2.
    world.scene().Destroy(cans[1]);
    world.Seconds(0.25f);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(materials[0]->emissionColor, glm::vec4(29, 1, 0, 1));
    EXPECT_EQ(materials[2]->emissionColor, glm::vec4(29, 1, 0, 1));
    // The handle keeps the finished tween, so its list can still be asked for. Survivors keep
    // their order.
    EXPECT_EQ(tween->LiveMaterials(), (std::vector<platform::Material*>{materials[0], materials[2]}));

    // Once every one has died the tween ends without completing.
    auto back = platform::tween::Colors(world.scene(), tween->LiveMaterials(), "_EmissionColor", {0, 0, 0, 1}, 0.3f);
    // The counters run on from the first tween: gone rises from 1 to 3, completed stays at 1 and
    // the single kill belongs to this tween.
    back->OnMaterialGone([&] { ++gone; }).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    world.Frames(2);
    world.scene().Destroy(cans[0]);
    world.scene().Destroy(cans[2]);
    world.Seconds(0.5f);
    EXPECT_EQ(gone, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(world.scene().tweens.Count(), 0u);
}

TEST(MaterialTween, TheWayBackOfManyTakesOverTheOnesStillLiveFromWhereTheyAre) {
    for (const char* property : {"_Color", "_EmissionColor", "_PublicColor"}) {
        SCOPED_TRACE(property);
        TestWorld world;
        std::vector<platform::GameObject*> cans;
        std::vector<platform::Material*> materials;
        for (int i = 0; i < 3; ++i) {
            cans.push_back(world.scene().CreateGameObject("Can"));
            auto* renderer = cans.back()->AddComponent<platform::MeshRenderer>();
            renderer->materials.resize(1);
            materials.push_back(&renderer->materials[0]);
            materials.back()->SetColor(property, {0, 0, 0, 1});
        }
        // Valid only for members whose object still exists; after cans[0] is destroyed it must not
        // be called with 0.
        const auto x = [&](int i) { return materials[i]->GetColor(property).x; };
        auto up = platform::tween::Colors(world.scene(), materials, property, {20, 2, 0, 1}, 0.2f);
        up->SetEase(platform::Ease::Linear);
        world.Frames(3);
        world.scene().Destroy(cans[0]); // gone before the way back is made
        world.Seconds(0.3f);
        EXPECT_EQ(materials[1]->GetColor(property), glm::vec4(20, 2, 0, 1));
        materials[2]->SetColor(property, {10, 2, 0, 1}); // moved by someone else meanwhile

        int gone = 0;
        // Moving the finished tween in passes its list on and leaves it empty. Start colours are
        // read afresh, so the member set to 10 descends from 10 and not from the 20 the first
        // tween reached.
        auto back = platform::tween::Colors(world.scene(), std::move(*up), {0, 0, 0, 1}, 0.2f);
        EXPECT_TRUE(up->LiveMaterials().empty()); // taken over
        back->SetEase(platform::Ease::Linear);
        back->OnMaterialGone([&] { ++gone; });
        EXPECT_EQ(back->LiveMaterials(), (std::vector<platform::Material*>{materials[1], materials[2]}));
        world.Seconds(0.1f);
        EXPECT_NEAR(x(1), 10.0f, 1.0f); // halfway down from 20
        EXPECT_NEAR(x(2), 5.0f, 0.6f);  // halfway down from 10
        world.Seconds(0.2f);
        EXPECT_EQ(materials[1]->GetColor(property), glm::vec4(0, 0, 0, 1));
        EXPECT_EQ(materials[2]->GetColor(property), glm::vec4(0, 0, 0, 1));
        // The lost material went during the first tween, so the second never had it as a member
        // and has nothing to report.
        EXPECT_EQ(gone, 0);
        // Only the property asked for moved.
        const std::string name = property;
        // Compared as a string, because comparing the bare character pointers would compare
        // addresses and not text.
        if (name != "_Color") {
            EXPECT_EQ(materials[1]->color, glm::vec4(1.0f));
        }
        if (name != "_EmissionColor") {
            EXPECT_EQ(materials[1]->emissionColor, glm::vec4(0, 0, 0, 1));
        }
    }
}

// A list kept by its maker serves tween after tween; one that died while no tween ran
// is reported by the next one's first step and left alone, the rest driven.
TEST(MaterialTween, AKeptListServesTweenAfterTweenAndTheNextSeesWhatDiedMeanwhile) {
    TestWorld world;
    std::vector<platform::GameObject*> cans;
    std::vector<platform::Material*> materials;
    auto targets = platform::MakeColorTargets();
    targets->Clear();
    for (int i = 0; i < 3; ++i) {
        cans.push_back(world.scene().CreateGameObject("Can"));
        auto* renderer = cans.back()->AddComponent<platform::MeshRenderer>();
        renderer->materials.resize(1);
        materials.push_back(&renderer->materials[0]);
    }
    for (platform::Material* m : materials) targets->Add(*m);

    int gone = 0, completed = 0;
    // The returned handle is dropped after the callbacks are set; the scene keeps the tween
    // running.
    platform::tween::Colors(world.scene(), targets, "_EmissionColor", {29, 1, 0, 1}, 0.2f)
        ->OnMaterialGone([&] { ++gone; })
        .OnComplete([&] { ++completed; });
    world.Seconds(0.3f);
    for (platform::Material* m : materials) EXPECT_EQ(m->emissionColor, glm::vec4(29, 1, 0, 1));

    // The first tween has already ended, so nothing is watching when this material goes. The kept
    // list still names it when the next tween starts, and the one report counted below can come
    // only from that tween.
    world.scene().Destroy(cans[1]);
    world.Frames(1);
    auto back = platform::tween::Colors(world.scene(), targets, "_EmissionColor", {0, 0, 0, 1}, 0.2f);
    back->OnMaterialGone([&] { ++gone; }).OnComplete([&] { ++completed; });
    world.Seconds(0.3f);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(materials[0]->emissionColor, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(materials[2]->emissionColor, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(back->LiveMaterials(), (std::vector<platform::Material*>{materials[0], materials[2]}));
}

// A member's colour depends on its own start alone: a kept list in memory order (read
// and written in one pass), the same materials' twins listed backwards, and a list
// that names one material twice all give every material the same bits, frame by
// frame, up and back, whichever member starts elsewhere than the rest.
TEST(MaterialTween, EachMemberGoesAsItsOwnStartSaysWhateverTheListsOrder) {
    constexpr int kCount = 5;
    const glm::vec4 alike{0.0f, 0.0f, 0.0f, 1.0f};
    for (const char* property : {"_Color", "_EmissionColor", "_PublicColor"}) {
        // Covers no odd member, then the first, the middle and the last, so a shortcut that judges
        // the list by one end or by its middle shows up as a difference.
        for (int odd : {-1, 0, 2, kCount - 1}) { // the member starting elsewhere; -1: none
            SCOPED_TRACE(std::string(property) + " odd " + std::to_string(odd));
            TestWorld world;
            std::vector<platform::MeshRenderer*> renderers;
            for (int r = 0; r < 3; ++r) {
                renderers.push_back(world.scene().CreateGameObject("Can")->AddComponent<platform::MeshRenderer>());
                renderers.back()->materials.resize(kCount);
                for (int i = 0; i < kCount; ++i)
                    renderers.back()->materials[i].SetColor(property, i == odd ? glm::vec4(3.0f, 0.5f, 0.0f, 1.0f) : alike);
            }
            auto& forward = renderers[0]->materials;
            auto& backward = renderers[1]->materials;
            auto& twice = renderers[2]->materials;
            auto inOrder = platform::MakeColorTargets();
            auto reversed = platform::MakeColorTargets();
            auto doubled = platform::MakeColorTargets();
            inOrder->Clear();
            reversed->Clear();
            doubled->Clear();
            for (int i = 0; i < kCount; ++i) inOrder->Add(forward[i]);
            for (int i = kCount - 1; i >= 0; --i) reversed->Add(backward[i]);
            for (int i = 0; i < kCount; ++i) doubled->Add(twice[i]);
            // Makes the list six entries long for five materials, repeating the odd member, or the
            // first when there is none.
            doubled->Add(twice[odd < 0 ? 0 : odd]); // read twice, written twice

            const auto pulse = [&](const std::shared_ptr<platform::ColorTargets>& targets) {
                auto up = platform::tween::Colors(world.scene(), targets, property, {29, 1, 0, 1}, 0.1f);
                // The callback holds a plain pointer to its own tween, since an owning handle
                // stored inside the tween would keep it alive through itself. The pointer is good
                // whenever it is used, as the tween itself makes the call.
                platform::ColorsTween* rising = up.get();
                up->OnComplete([&world, rising] {
                    platform::tween::Colors(world.scene(), std::move(*rising), {0, 0, 0, 1}, 0.1f);
                });
            };
            pulse(inOrder);
            pulse(reversed);
            pulse(doubled);
            // Up and back take 0.1 s each, about 12 frames together, so 16 cover both legs, the
            // handover between them and some frames at rest.
            for (int frame = 0; frame < 16; ++frame) {
                world.Frames(1);
                for (int i = 0; i < kCount; ++i) {
                    const glm::vec4 want = forward[i].GetColor(property);
                    const glm::vec4 back = backward[i].GetColor(property);
                    const glm::vec4 again = twice[i].GetColor(property);
                    // Compares raw bytes because float equality would let 0.0 and -0.0 pass as the
                    // same.
                    EXPECT_EQ(std::memcmp(&want, &back, sizeof want), 0) << "frame " << frame << " member " << i;
                    EXPECT_EQ(std::memcmp(&want, &again, sizeof want), 0) << "frame " << frame << " member " << i;
                }
            }
            EXPECT_EQ(world.scene().tweens.Count(), 0u);
            // Guards against agreement by standing still: the three sets would also match if no
            // tween had finished its way back.
            EXPECT_EQ(forward[kCount / 2].GetColor(property), glm::vec4(0, 0, 0, 1));
        }
    }
}

} // namespace
