#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::UserCamera { class CameraFeature; }
namespace GAME::Level { class LevelFeature; }

namespace GAME::Environment {

class EnvironmentFeature;

// Colours the main camera's background with the live level's colour at every spawn.
class EnvironmentBackgroundLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void SetLevelBackground();

    REFLECT(EnvironmentBackgroundLogic)

private:
    EnvironmentFeature* _feature = nullptr;
    CORE::UserCamera::CameraFeature* _cameraFature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

} // namespace GAME::Environment
