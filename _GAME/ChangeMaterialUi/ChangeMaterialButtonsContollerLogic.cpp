/*
 * Places the overlay buttons of the material stage over their objects and makes them pulse. The
 * two jobs run on separate paths: the pulse counts time in late update, while the placement hangs
 * on the camera rig's CameraPlaced slot, so it projects with the camera already set for the frame.
 * Both walk the feature's ButtonsRefs, which another logic fills and empties, and pass over
 * entries that are gone.
 */
#include "_GAME/ChangeMaterialUi/ChangeMaterialButtonsContollerLogic.h"

#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

namespace GAME::ChangeMaterialUi {
namespace {

constexpr float kSwell = 1.0f;        // uniform scale at the top of a pulse
constexpr float kSettle = 0.92f;      // and after it
constexpr float kPulseHalf = 0.6f;    // seconds for each of the two steps

} // namespace

void ChangeMaterialButtonsContollerLogic::OnCreate() {
    _feature = Require<ChangeMaterialUiFeature>();
    _cameraFeature = Require<CORE::UserCamera::CameraFeature>();
    _uIFeature = Require<GAME::Ui::UIFeature>();
}

void ChangeMaterialButtonsContollerLogic::OnStart() {
    scene().System<platform::CameraRig>().CameraPlaced.Add(this, &ChangeMaterialButtonsContollerLogic::FollowCamera);
}

void ChangeMaterialButtonsContollerLogic::OnDisable() {
    if (auto* rig = scene().FindSystem<platform::CameraRig>())
        rig->CameraPlaced.Remove(this, &ChangeMaterialButtonsContollerLogic::FollowCamera);
}

void ChangeMaterialButtonsContollerLogic::OnLateUpdate() {
    if (_feature->ButtonsRefs.empty()) return;
    ButtonsAnimation();
}

void ChangeMaterialButtonsContollerLogic::FollowCamera() {
    if (_feature->ButtonsRefs.empty()) return;
    MoveCanvasOverlayButtons();
}

const platform::Canvas* ChangeMaterialButtonsContollerLogic::OverlayCanvas() const {
    if (_uIFeature->UiCanvas) return _uIFeature->UiCanvas.Get();
    if (_feature->ButtonsContainer) return platform::RootCanvasOf(_feature->ButtonsContainer->gameObject());
    return nullptr;
}

glm::vec3 ChangeMaterialButtonsContollerLogic::worldToUISpace(const platform::Canvas& parentCanvas,
                                                              glm::vec3 worldPos) const {
    // Goes from world to screen, from screen to the canvas's own plane, and from there back to
    // world space. CameraMain must be set; MoveCanvasOverlayButtons checks it first.
    const glm::vec3 screen = _cameraFeature->CameraMain->WorldToScreenPoint(worldPos);
    const glm::vec2 local = parentCanvas.ScreenToCanvasPoint(glm::vec2(screen));
    return parentCanvas.CanvasToWorldPoint(local);
}

void ChangeMaterialButtonsContollerLogic::MoveCanvasOverlayButtons() {
    const platform::Canvas* canvas = OverlayCanvas();
    if (!canvas || !_cameraFeature->CameraMain) return;
    for (const auto& button : _feature->ButtonsRefs) {
        if (!button || !button->TargetChangebleObj) continue;
        const glm::vec3 p = worldToUISpace(*canvas, button->TargetChangebleObj->transform().position());
        platform::Transform& t = button->transform();
        // The offset is added after the projection, so it does not shrink with distance. The z is
        // flattened last because SetPosition writes all three axes.
        t.SetPosition(p + button->ButtonVectorOffset);
        t.localPosition.z = 0.0f; // on the canvas plane
    }
}

void ChangeMaterialButtonsContollerLogic::ButtonsAnimation() {
    // With t at 1.2, time gathers until fireT reaches 1.2 and the next frame starts the pulse,
    // about when the previous one's two 0.6 second steps have ended.
    if (t > fireT) {
        fireT += scene().time.deltaTime;
        return;
    }
    for (const auto& button : _feature->ButtonsRefs) {
        if (!button) continue;
        const platform::Ref<platform::Transform> target(&button->transform());
        // A button popped in at 0.8 swells to 1.0 and settles at 0.92, so later pulses move
        // between 0.92 and 1.0.
        platform::tween::Scale(button->transform(), kSwell, kPulseHalf)->OnComplete([target] {
            if (target) platform::tween::Scale(*target, kSettle, kPulseHalf);
        });
    }
    fireT = 0.0f;
}

} // namespace GAME::ChangeMaterialUi
