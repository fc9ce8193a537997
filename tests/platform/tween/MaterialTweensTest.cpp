#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/tween/MaterialTweens.h"
#include "support/TestWorld.h"

using testsupport::TestWorld;

namespace {

TEST(MaterialTween, DrivesANamedColourPastOneToItsEnd) {
    TestWorld world;
    auto* renderer = world.scene().CreateGameObject("Can")->AddComponent<platform::MeshRenderer>();
    renderer->materials.resize(1);
    platform::Material& m = renderer->materials.front();
    int completed = 0;
    for (const char* property : {"_EmissionColor", "_PublicColor"}) {
        SCOPED_TRACE(property);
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

TEST(MaterialTween, DiesSilentlyWithTheRenderersObject) {
    TestWorld world;
    platform::GameObject* can = world.scene().CreateGameObject("Can");
    auto* renderer = world.scene().CreateGameObject("Mesh", &can->transform())->AddComponent<platform::MeshRenderer>();
    renderer->materials.resize(2);
    const platform::Ref<platform::Material> material(&renderer->materials[1]);
    int completed = 0;
    platform::tween::Color(world.scene(), renderer->materials[1], "_EmissionColor", {29, 1, 0, 1}, 1.0f)
        ->OnComplete([&] { ++completed; });
    world.Frames(5);
    world.scene().Destroy(can); // the parent: the renderer goes with it
    EXPECT_TRUE(material);      // until the end of the frame
    world.Frames(1);
    EXPECT_FALSE(material);
    world.Seconds(1.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.scene().tweens.Count(), 0u);
}

} // namespace
