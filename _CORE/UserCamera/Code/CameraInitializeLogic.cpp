/*
 * Waits, frame by frame, until both the main start-up and the level feature report ready, then
 * places the virtual camera once and marks the camera feature initialized.
 */
#include "_CORE/UserCamera/Code/CameraInitializeLogic.h"

#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace CORE::UserCamera {

void CameraInitializeLogic::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<CameraFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
}

void CameraInitializeLogic::OnUpdate() {
    if (!_main->data.initialized || _feature->data.initialized || !_levelFeature->data.initialized) return;
    if (_main->data.showInitialDebug) platform::Log::Info("<b><color=yellow>init: camera</color></b>");

    const GAME::Level::LevelRef& level = *_levelFeature->currentLevel;
    platform::VirtualCamera& virtualCamera = *_feature->reference->virtualCamera;
    // Both values are written as they stand, without the border clamp the gestures apply.
    virtualCamera.orthographicSize = level.StartZoom;
    virtualCamera.transform().SetPosition(level.StartPos);
    // Closes the guard above: without it each later frame would undo pans and zooms.
    _feature->data.initialized = true;
}

} // namespace CORE::UserCamera
