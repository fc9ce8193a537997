#pragma once

#include <glm/glm.hpp>

#include "_GAME/ChangeMaterialUi/ChangeMaterialUiFeature.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform { class Canvas; }
namespace CORE::UserCamera { class CameraFeature; }
namespace GAME::Ui { class UIFeature; }

namespace GAME::ChangeMaterialUi {

// Keeps every overlay button of the material stage over the object it changes,
// whatever the camera does, and makes all of them pulse together every `t` seconds.
// Runs after every frame, and only while there are buttons: the pulse in late update,
// the placement once the camera rig has placed the camera for the frame.
class ChangeMaterialButtonsContollerLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void MoveCanvasOverlayButtons();
    void ButtonsAnimation();
    // The canvas's world-space point over `worldPos` as the game camera shows it.
    glm::vec3 worldToUISpace(const platform::Canvas& parentCanvas, glm::vec3 worldPos) const;

    float t = 1.2f;     // seconds between pulses; fixed, not authored
    float fireT = 0.0f; // seconds since the last pulse; not reset when the stage closes

    REFLECT(ChangeMaterialButtonsContollerLogic, t, fireT)

private:
    void FollowCamera();
    // The canvas the buttons are placed on: the HUD canvas, else the one that holds
    // the buttons' container (a scene without a HUD canvas still places them).
    const platform::Canvas* OverlayCanvas() const;

    ChangeMaterialUiFeature* _feature = nullptr;
    CORE::UserCamera::CameraFeature* _cameraFeature = nullptr;
    GAME::Ui::UIFeature* _uIFeature = nullptr;
};

} // namespace GAME::ChangeMaterialUi
