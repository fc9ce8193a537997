// The camera's conversions: screen pixels (origin bottom-left) and distances in
// front of the camera plane, both ways, through the camera's own matrices.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace {

Camera& MakeCamera(Scene& scene, glm::vec3 position, glm::vec3 euler, float size, glm::vec2 screen) {
    scene.input.SetScreenSize(screen);
    GameObject* o = scene.CreateGameObject("Camera");
    o->transform().localPosition = position;
    o->transform().SetLocalEulerAngles(euler);
    auto* camera = o->AddComponent<Camera>();
    camera->orthographicSize = size;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 1000.0f;
    return *camera;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(Camera, ScreenEdgesAreTheLensExtentsAndZIsTheDistanceInFront) {
    Scene scene;
    // Looking straight along +z from (1, 2, -10): half height 4, half width 2 on a 1:2 screen.
    Camera& camera = MakeCamera(scene, {1, 2, -10}, {0, 0, 0}, 4.0f, {500, 1000});
    ExpectNear(camera.WorldToScreenPoint({1, 2, 0}), {250, 500, 10}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({3, 6, -5}), {500, 1000, 5}, 1e-3f); // top-right corner
    ExpectNear(camera.WorldToScreenPoint({-1, -2, -12}), {0, 0, -2}, 1e-3f);   // behind the camera plane
    ExpectNear(camera.ScreenToWorldPoint({0, 1000, 7}), {-1, 6, -3}, 1e-3f);
}

TEST(Camera, ConversionsRoundTripForTurnedCameras) {
    struct Case {
        glm::vec3 position, euler;
        float size;
        glm::vec2 screen;
    };
    const Case cases[] = {
        {{0, 10, -10}, {45, 0, 0}, 6.0f, {540, 960}}, // the room's camera
        {{3, 4, -2}, {30, 200, 10}, 2.5f, {1080, 1920}},
        {{0, 0, -5}, {0, 0, 0}, 5.0f, {800, 600}},    // landscape
    };
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -0.5f, 2}, {-3, 2, 1}, {0.2f, 0.1f, -4}};
    for (const Case& c : cases) {
        Scene scene;
        Camera& camera = MakeCamera(scene, c.position, c.euler, c.size, c.screen);
        for (const glm::vec3& p : points) {
            const glm::vec3 screen = camera.WorldToScreenPoint(p);
            ExpectNear(camera.ScreenToWorldPoint(screen), p, 2e-3f);
            // The ray through that pixel passes the point at the distance the screen point gave.
            const Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
            ExpectNear(ray.GetPoint(screen.z), p, 2e-3f);
        }
    }
}

TEST(Camera, ProjectionFollowsTheScreenAspectAndSurvivesBadLenses) {
    Scene scene;
    Camera& camera = MakeCamera(scene, {0, 0, 0}, {0, 0, 0}, 5.0f, {1000, 500});
    const glm::vec4 corner = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(10, 5, 0.3f, 1);
    ExpectNear(glm::vec3(corner) / corner.w, {1, 1, -1}, 1e-4f); // right edge at 2 x 5 units, near plane at -1

    camera.orthographicSize = 0.0f;
    camera.farClipPlane = 0.1f; // before the near plane
    const glm::mat4 p = camera.ProjectionMatrix();
    EXPECT_NE(glm::determinant(p), 0.0f);
    const glm::vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint({0.5f, 0.25f, 0.6f}));
    ExpectNear(back, {0.5f, 0.25f, 0.6f}, 1e-3f);
}
