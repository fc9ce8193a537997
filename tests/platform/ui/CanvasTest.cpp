// A canvas's three spaces: screen pixels, canvas-local units and the canvas's world.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/Layout.h"
#include "UiFixture.h"

using namespace uitest;

namespace {

void ExpectNear(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(UiCanvas, AWidgetPlacedAtTheWorldPointOfAScreenPointShowsThere) {
    testsupport::TestWorld world;
    platform::Scene& scene = world.scene();
    scene.input.SetScreenSize({540, 960});
    platform::GameObject* canvasObject = AddCanvas(scene, "Canvas");
    auto* canvas = canvasObject->GetComponent<platform::Canvas>();
    // Overlay buttons: a container stretched over the canvas, buttons placed by world position.
    platform::GameObject* container = AddWidget(scene, "Buttons", *canvasObject, kStretch);
    platform::GameObject* button = AddWidget(scene, "Button", *container, {.size = {120, 120}});

    for (const glm::vec2 screen : {glm::vec2(270, 480), glm::vec2(40, 900), glm::vec2(500, 12.5f)}) {
        const glm::vec3 at = canvas->ScreenToWorldPoint(screen);
        EXPECT_EQ(at.z, 0.0f);
        button->transform().SetPosition(at + glm::vec3(0, 30, 0)); // an offset in canvas world units
        ExpectNear(*platform::WidgetScreenCenter(*button), screen + glm::vec2(0, 15)); // half a pixel a unit
        ExpectNear(canvas->WorldToScreenPoint(at), screen);
    }
}

TEST(UiCanvas, WorldSpaceFollowsTheCanvasTransformOrItsWorldCamera) {
    testsupport::TestWorld world;
    platform::Scene& scene = world.scene();
    scene.input.SetScreenSize({1080, 1920});
    platform::GameObject* canvasObject = AddCanvas(scene, "Canvas");
    auto* canvas = canvasObject->GetComponent<platform::Canvas>();
    canvasObject->transform().localPosition = {5, -2, 1};
    canvasObject->transform().localScale = glm::vec3(0.01f);
    const glm::vec3 w = canvas->CanvasToWorldPoint({100, 200});
    EXPECT_NEAR(w.x, 6.0f, 1e-4f);
    EXPECT_NEAR(w.y, 0.0f, 1e-4f);
    EXPECT_NEAR(w.z, 1.0f, 1e-4f);
    ExpectNear(canvas->WorldToCanvasPoint(w), {100, 200});

    // Through a camera: the point lies on the camera's ray through that pixel, planeDistance ahead.
    platform::GameObject* eye = scene.CreateGameObject("Camera");
    eye->transform().localPosition = {0, 10, -10};
    eye->transform().SetLocalEulerAngles({45, 0, 0});
    auto* camera = eye->AddComponent<platform::Camera>();
    canvas->worldCamera = platform::Ref<platform::Camera>(camera);
    canvas->planeDistance = 7.0f;
    const glm::vec2 screen{300, 1500};
    const glm::vec3 seen = canvas->ScreenToWorldPoint(screen);
    const platform::Ray ray = camera->ScreenPointToRay(screen);
    const glm::vec3 onRay = ray.GetPoint(7.0f);
    EXPECT_NEAR(glm::distance(seen, onRay), 0.0f, 1e-3f);
    ExpectNear(canvas->WorldToScreenPoint(seen), screen);
}

} // namespace
