// Where the camera is placed by the level's events, how the view is kept inside the
// level's border, and how the won level closes in on the character and returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "_CORE/UserCamera/Code/LockCameraZ.h"
#include "tests/_CORE/UserCamera/CameraFixture.h"

using namespace cameratest;

TEST(CameraControl, EachLevelPlacesTheCameraAtItsStartAndTheMainCameraFollows) {
    CameraWorld c;
    EXPECT_TRUE(c.feature.data.initialized);
    ExpectNear(c.position(), c.level().StartPos, "first placement");
    EXPECT_FLOAT_EQ(c.virtualCamera().orthographicSize, c.level().StartZoom);
    ExpectNear(c.mainCamera().transform().position(), c.level().StartPos, "the main camera");
    EXPECT_FLOAT_EQ(c.mainCamera().orthographicSize, c.level().StartZoom);
    EXPECT_EQ(c.mainCamera().transform().rotation(), c.virtualCamera().transform().rotation());

    // A restarted level is placed at once, in the frame of the restart.
    c.Place(c.level().StartPos + glm::vec3(1, 1, 0), c.level().MinZoom);
    c.levels.RestartLevelEvent.Invoke();
    ExpectNear(c.position(), c.level().StartPos, "restart");
    EXPECT_FLOAT_EQ(c.virtualCamera().orthographicSize, c.level().StartZoom);

    // So is the next level.
    c.Place(c.level().StartPos + glm::vec3(1, 1, 0), c.level().MinZoom);
    c.levels.SpawnNextLevelEvent.Invoke();
    ASSERT_EQ(c.level().Name, "Level 2");
    ExpectNear(c.position(), c.level().StartPos, "next level");
    EXPECT_FLOAT_EQ(c.virtualCamera().orthographicSize, c.level().StartZoom);
}

// A camera looking straight along z: the border is a box in world x and y.
TEST(CameraControl, ClampKeepsTheViewInsideTheBorder) {
    CameraWorld c;
    c.virtualCamera().transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    c.SetBorder({0, 0}, {10, 8}); // x in [-5, 5], y in [-4, 4]
    const float aspect = c.virtualCamera().aspect();
    struct Case {
        const char* what;
        float size;
        glm::vec3 in, out;
    };
    const float w = 2.0f * aspect; // half width of a view of size 2
    const std::vector<Case> cases = {
        {"inside: unchanged", 2, {1, -1, 7}, {1, -1, 7}},
        {"right of the border", 2, {9, 0, 7}, {5 - w, 0, 7}},
        {"left of it", 2, {-9, 0, 7}, {-5 + w, 0, 7}},
        {"above it", 2, {0, 9, 7}, {0, 2, 7}},
        {"below it", 2, {0, -9, 7}, {0, -2, 7}},
        {"a corner", 2, {-9, 9, -3}, {-5 + w, 2, -3}},
        // Taller than the border: the bounds cross, [1, -1]; the lower one is tested first.
        {"too tall, below", 5, {0, -3, 0}, {0, 1, 0}},
        {"too tall, above", 5, {0, 3, 0}, {0, -1, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.virtualCamera().orthographicSize = k.size;
        ExpectNear(c.logic().ClampCamera(k.in), k.out);
    }
}

// The room's camera looks down at it from an angle. Wherever a pan, a pinch or a double
// tap takes it, at any zoom, the view shows nothing that the level's widest view (the
// start position at the border's size) does not: the background beyond the room stays out.
TEST(CameraControl, AtAnAngleTheViewStaysInsideTheWidestViewOnBothScreenAxes) {
    CameraWorld c;
    ASSERT_NE(c.virtualCamera().transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec3 home = c.level().StartPos;
    const platform::Bounds border = c.level().CameraBorder->bounds();
    ASSERT_NEAR(border.size().y, 2.0f * c.level().MaxZoom, kNear) << "the border is the widest view";
    platform::Camera& camera = c.mainCamera();
    const glm::vec2 screen = c.world.scene().input.screenSize();
    const glm::vec3 eye = camera.transform().position();
    const float lens = camera.orthographicSize;
    // Where the corners of a view at `at` with `size` show in the widest view.
    auto cornersInWidest = [&](glm::vec3 at, float size) {
        std::vector<glm::vec3> world;
        camera.transform().SetPosition(at);
        camera.orthographicSize = size;
        for (const glm::vec2 k : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)})
            world.push_back(camera.ScreenToWorldPoint({k.x * screen.x, k.y * screen.y, 0.0f}));
        camera.transform().SetPosition(home);
        camera.orthographicSize = c.level().MaxZoom;
        std::vector<glm::vec2> shown;
        for (const glm::vec3& p : world) shown.push_back(glm::vec2(camera.WorldToScreenPoint(p)));
        return shown;
    };
    for (const float size : {c.level().MinZoom, 4.0f, c.level().MaxZoom - 0.2f}) {
        for (const glm::vec2 push : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1),
                                     glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", pushed " << push.x << ", " << push.y);
            c.virtualCamera().orthographicSize = size;
            const glm::vec3 at = c.logic().ClampCamera(home + glm::vec3(push * 20.0f, 0.0f));
            EXPECT_NEAR(at.z, home.z, kNear);
            for (const glm::vec2 p : cornersInWidest(at, size)) {
                EXPECT_GT(p.x, -0.5f);
                EXPECT_LT(p.x, screen.x + 0.5f);
                EXPECT_GT(p.y, -0.5f);
                EXPECT_LT(p.y, screen.y + 0.5f);
            }
            // And it goes as far as it may: one edge of the view meets the widest view's.
            float reach = 1e9f;
            for (const glm::vec2 p : cornersInWidest(at, size))
                reach = std::min({reach, std::abs(p.x), std::abs(p.x - screen.x), std::abs(p.y), std::abs(p.y - screen.y)});
            EXPECT_LT(reach, 0.5f);
        }
    }
    camera.transform().SetPosition(eye);
    camera.orthographicSize = lens;
}

TEST(CameraControl, AWonLevelClosesInOnTheCharacterAndReturnsFourSecondsLater) {
    CameraWorld c;
    GAME::Level::LevelRef& level = c.level();
    ASSERT_TRUE(level.HaveSecondStage);
    c.feature.CameraZoomToCharacterEvent.Invoke();
    c.world.Seconds(0.35f);
    ExpectNear(c.position(), level.FocusEndPos, "close-up");
    EXPECT_FLOAT_EQ(c.virtualCamera().orthographicSize, level.MinZoom);
    ExpectNear(c.mainCamera().transform().position(), level.FocusEndPos, "on screen");

    c.world.Seconds(3.6f); // 3.95 s after the win: still close
    ExpectNear(c.position(), level.FocusEndPos, "held");
    c.world.Seconds(0.4f);
    ExpectNear(c.position(), level.StartPos, "back after 0.3 s");
    c.world.Seconds(c.feature.EndZoomSensitivity);
    EXPECT_FLOAT_EQ(c.virtualCamera().orthographicSize, level.LevelDoneZoom);
}

TEST(CameraControl, WithoutASecondStageTheWinGoesStraightToTheEndView) {
    CameraWorld c;
    GAME::Level::LevelRef& level = c.level();
    level.HaveSecondStage = false;
    c.Place(level.StartPos + glm::vec3(0.5f, 0.5f, 0), level.MinZoom);
    c.feature.CameraZoomToCharacterEvent.Invoke();
    float closest = 1e9f;
    for (int i = 0; i < 6 * 60; ++i) {
        c.world.Frames(1);
        closest = std::min(closest, glm::distance(c.position(), level.FocusEndPos));
    }
    EXPECT_GT(closest, 0.5f) << "no close-up";
    ExpectNear(c.position(), level.StartPos);
    EXPECT_FLOAT_EQ(c.virtualCamera().orthographicSize, level.LevelDoneZoom);
}

TEST(CameraControl, WithNoEndZoomTimeTheEndViewMovesButKeepsItsZoom) {
    CameraWorld c;
    c.level().HaveSecondStage = false;
    c.feature.EndZoomSensitivity = 0.0f;
    c.Place(c.level().StartPos + glm::vec3(0.5f, 0.5f, 0), 4.0f);
    c.feature.CameraZoomToCharacterEvent.Invoke();
    c.world.Seconds(1.0f);
    ExpectNear(c.position(), c.level().StartPos);
    EXPECT_FLOAT_EQ(c.virtualCamera().orthographicSize, 4.0f);
}

TEST(CameraControl, TheRestartAnimationStaysBetweenTheCloseUpAndTheEndZoom) {
    CameraWorld c;
    GAME::Level::LevelRef& level = c.level();
    level.StartZoom = level.LevelDoneZoom + 1.0f;
    c.feature.CameraSetStartPosAndZoomEvent.Invoke(); // an instant placement: exactly StartZoom
    EXPECT_FLOAT_EQ(c.virtualCamera().orthographicSize, level.StartZoom);

    c.feature.CameraLevelStartEvent.Invoke(); // the restart animation
    c.world.Seconds(0.5f);
    EXPECT_FLOAT_EQ(c.virtualCamera().orthographicSize, level.LevelDoneZoom);
}

TEST(CameraControl, ARestartDuringTheCloseUpHoldStillGetsTheEndMoveWhenTheHoldEnds) {
    CameraWorld c;
    GAME::Level::LevelRef& level = c.level();
    c.feature.CameraZoomToCharacterEvent.Invoke();
    c.world.Seconds(1.0f);
    c.feature.CameraLevelStartEvent.Invoke();
    c.world.Seconds(0.4f);
    ExpectNear(c.position(), level.StartPos, "the restart animation ran");
    EXPECT_FLOAT_EQ(c.virtualCamera().orthographicSize, level.StartZoom);

    // The player zooms in and looks around before the hold is over ...
    c.Place(level.StartPos + glm::vec3(0.5f, 0.5f, 0), level.MinZoom);
    c.world.Seconds(3.0f); // 4.4 s after the win
    // ... and the end of the close-up still takes the camera back.
    ExpectNear(c.position(), level.StartPos, "end move");
    c.world.Seconds(c.feature.EndZoomSensitivity);
    EXPECT_FLOAT_EQ(c.virtualCamera().orthographicSize, level.LevelDoneZoom);
}

TEST(CameraControl, ALockedAxisHoldsTheRenderedCameraWhateverTheVirtualCameraDoes) {
    CameraWorld c;
    auto& lock = *c.virtualCamera().gameObject().GetComponent<LockCameraZ>();
    lock.m_LockX = lock.m_LockY = false;
    lock.m_LockZ = true;
    lock.m_ZPosition = 10.0f;
    c.Place(c.level().StartPos + glm::vec3(0, 0, -6), c.level().StartZoom);
    c.feature.CameraLevelStartEvent.Invoke(); // moves the virtual camera in z, too
    std::vector<float> virtualZ;
    for (int i = 0; i < 20; ++i) {
        c.world.Frames(1);
        virtualZ.push_back(c.position().z);
        EXPECT_FLOAT_EQ(c.mainCamera().transform().position().z, 10.0f);
        EXPECT_FLOAT_EQ(c.mainCamera().transform().position().x, c.position().x);
    }
    EXPECT_LT(virtualZ.front(), virtualZ.back()) << "the virtual camera did move in z";
    EXPECT_NEAR(virtualZ.back(), c.level().StartPos.z, kNear);
}
