// The renderer's camera matrices against the camera component's own conversions:
// what the game aims at (taps, ray casts) must be what is drawn there.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/RenderView.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace {

struct CameraFixture {
    Scene scene;
    Camera* camera = nullptr;
    CameraFixture(glm::vec3 position, glm::vec3 euler, float size, glm::vec2 screen) {
        scene.input.SetScreenSize(screen);
        GameObject* o = scene.CreateGameObject("Camera");
        o->transform().localPosition = position;
        o->transform().SetLocalEulerAngles(euler);
        camera = o->AddComponent<Camera>();
        camera->orthographicSize = size;
        camera->nearClipPlane = 0.5f;
        camera->farClipPlane = 50.0f;
    }
    // Window pixels (origin bottom-left) and depth in [-1, 1] of a world point.
    glm::vec3 Drawn(glm::vec3 world) const {
        const sdl::RenderView view = sdl::MakeRenderView(*camera, scene.input.screenSize());
        const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        return {(ndc.x * 0.5f + 0.5f) * view.viewport.x, (ndc.y * 0.5f + 0.5f) * view.viewport.y, ndc.z};
    }
};

} // namespace

TEST(SdlRenderView, DrawsEachPointWhereTheCameraSaysItIsOnScreen) {
    struct Case {
        glm::vec3 position, euler;
        float size;
        glm::vec2 screen;
    };
    const Case cases[] = {
        {{0, 10, -10}, {45, 0, 0}, 6.0f, {540, 960}},  // the room's camera
        {{3, 4, -2}, {30, 200, 10}, 2.5f, {1080, 1920}},
        {{0, 0, -5}, {0, 0, 0}, 5.0f, {800, 600}},     // landscape
    };
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -0.5f, 2}, {-3, 2, 1}, {0.2f, 0.1f, -4}};
    for (const Case& c : cases) {
        CameraFixture f(c.position, c.euler, c.size, c.screen);
        for (const glm::vec3& p : points) {
            const glm::vec3 expected = f.camera->WorldToScreenPoint(p);
            const glm::vec3 drawn = f.Drawn(p);
            EXPECT_NEAR(drawn.x, expected.x, 1e-2f);
            EXPECT_NEAR(drawn.y, expected.y, 1e-2f);
        }
    }
}

TEST(SdlRenderView, DepthRunsFromTheNearPlaneToTheFarPlane) {
    CameraFixture f({0, 0, 0}, {0, 0, 0}, 5.0f, {100, 100});
    EXPECT_NEAR(f.Drawn({0, 0, 0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(f.Drawn({0, 0, 50.0f}).z, 1.0f, 1e-4f);
    EXPECT_LT(f.Drawn({0, 0, 3}).z, f.Drawn({0, 0, 4}).z); // nearer is smaller
}

TEST(SdlRenderView, TrianglesFacingTheCameraRunClockwiseOnScreen) {
    // The renderer culls with glFrontFace(GL_CW); meshes wind outward-facing
    // triangles so that cross(b - a, c - a) points out of the surface.
    CameraFixture f({0, 10, -10}, {45, 0, 0}, 6.0f, {540, 960});
    const glm::vec3 toCamera = -f.camera->transform().forward();
    const glm::vec3 u = glm::normalize(glm::cross(toCamera, glm::vec3(1, 0, 0)));
    const glm::vec3 v = glm::cross(toCamera, u);
    const glm::vec3 a(0), b = u, c = v; // cross(b - a, c - a) points at the camera
    ASSERT_GT(glm::dot(glm::cross(b - a, c - a), toCamera), 0.0f);
    const glm::vec2 sa(f.Drawn(a)), sb(f.Drawn(b)), sc(f.Drawn(c));
    const float signedArea = (sb.x - sa.x) * (sc.y - sa.y) - (sb.y - sa.y) * (sc.x - sa.x);
    EXPECT_LT(signedArea, 0.0f); // clockwise with y up
}

TEST(SdlDrawnMatrix, PosesMoveWhatIsDrawnButNotTheTransforms) {
    Scene scene;
    GameObject* character = scene.CreateGameObject("Character");
    character->transform().localPosition = {2, 0, 1};
    auto* animator = character->AddComponent<Animator>();
    GameObject* body = scene.CreateGameObject("Body", &character->transform());
    body->transform().localPosition = {0, 0.5f, 0};
    GameObject* prop = scene.CreateGameObject("Prop");
    prop->transform().localPosition = {1, 1, 1};

    const double time = 0.3; // inside a hop
    EXPECT_EQ(sdl::DrawnMatrix(*prop, time), prop->transform().localToWorldMatrix()); // no animator, no pose

    animator->SetBool("Victory", true);
    const glm::vec3 hopped(sdl::DrawnMatrix(*body, time)[3]);
    EXPECT_GT(hopped.y, body->transform().position().y + 0.05f);
    EXPECT_NEAR(hopped.x, 2.0f, 1e-4f); // straight up, on the spot
    EXPECT_EQ(body->transform().position(), glm::vec3(2, 0.5f, 1));

    animator->SetEnabled(false);
    EXPECT_EQ(sdl::DrawnMatrix(*body, time), body->transform().localToWorldMatrix());
}
