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

TEST(CameraControl, ClampKeepsTheViewInsideTheBorder) {
    CameraWorld c;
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
