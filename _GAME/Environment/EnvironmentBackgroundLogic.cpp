/*
 * Paints the main camera's background with the current level's colour whenever the environment
 * feature's slot is invoked; the handler is attached at start and detached at disable.
 */
#include "_GAME/Environment/EnvironmentBackgroundLogic.h"

#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_GAME/Environment/EnvironmentFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace GAME::Environment {

void EnvironmentBackgroundLogic::OnCreate() {
    _feature = Require<EnvironmentFeature>();
    _cameraFature = Require<CORE::UserCamera::CameraFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
}

void EnvironmentBackgroundLogic::OnStart() {
    _feature->SetCurrentLevelBackgroundEvent.Add(this, &EnvironmentBackgroundLogic::SetLevelBackground);
}

void EnvironmentBackgroundLogic::OnDisable() {
    _feature->SetCurrentLevelBackgroundEvent.Remove(this, &EnvironmentBackgroundLogic::SetLevelBackground);
}

// Reads the level and the camera at the moment of the call, so both must be in place before the
// slot is invoked.
void EnvironmentBackgroundLogic::SetLevelBackground() {
    _cameraFature->CameraMain->backgroundColor = _levelFeature->currentLevel->Background;
}

} // namespace GAME::Environment
