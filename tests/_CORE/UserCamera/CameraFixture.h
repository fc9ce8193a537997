#pragma once

#include <glm/glm.hpp>

#include "_CORE/UserCamera/Code/CameraControlLogic.h"
#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "support/GameWorld.h"

namespace cameratest {

constexpr float kNear = 1e-3f; // world units

// The whole game on "Level 1" (guide done, so nothing is pinned for it), a few frames
// in: the level is live and the camera has had its first placement.
struct CameraWorld {
    testsupport::GameWorld world{
        testsupport::GameWorld::WithStored({{"LevelSaves", testsupport::GameWorld::StoredProgress("Level 1", true)}})};
    CORE::UserCamera::CameraFeature& feature = world.Feature<CORE::UserCamera::CameraFeature>();
    GAME::Level::LevelFeature& levels = world.Feature<GAME::Level::LevelFeature>();

    CameraWorld() { world.Frames(3); }

    GAME::Level::LevelRef& level() { return *levels.currentLevel; }
    platform::VirtualCamera& virtualCamera() { return *feature.reference->virtualCamera; }
    platform::Camera& mainCamera() { return *feature.CameraMain; }
    CORE::UserCamera::CameraControlLogic& logic() {
        return *world.scene().FindObjectOfType<CORE::UserCamera::CameraControlLogic>();
    }
    glm::vec3 position() { return virtualCamera().transform().position(); }
    void Place(glm::vec3 position, float size) {
        virtualCamera().transform().SetPosition(position);
        virtualCamera().orthographicSize = size;
    }
    // The camera's offset from the border's centre along the screen's axes (across,
    // up), in world units: how the view sits in the border. The border holds x and y;
    // an orthographic view does not change with depth.
    glm::vec2 OffsetInBorder() {
        const glm::vec3 offset = position() - level().CameraBorder->transform().position();
        const glm::quat turn = virtualCamera().transform().rotation();
        const glm::vec2 flat(offset.x, offset.y);
        return {glm::dot(flat, glm::vec2(turn * glm::vec3(1, 0, 0))), glm::dot(flat, glm::vec2(turn * glm::vec3(0, 1, 0)))};
    }
    glm::vec2 HalfView() { return glm::vec2(virtualCamera().aspect(), 1.0f) * virtualCamera().orthographicSize; }
    // The level's camera border as a simple box (centre, size) for a fixture.
    void SetBorder(glm::vec2 centre, glm::vec2 size) {
        platform::BoxCollider& border = *level().CameraBorder;
        border.transform().SetPosition({centre.x, centre.y, 0.0f});
        border.size = {size.x, size.y, 1.0f};
    }
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
    EXPECT_NEAR(actual.z, expected.z, kNear) << what;
}

} // namespace cameratest
