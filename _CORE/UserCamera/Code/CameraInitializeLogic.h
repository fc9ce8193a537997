#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Main { class MainFeature; }
namespace GAME::Level { class LevelFeature; }

namespace CORE::UserCamera {

class CameraFeature;

// The camera's first placement in a run: once the main start-up is done and the
// first level exists, the virtual camera takes that level's start zoom and position.
// Later levels are placed by CameraControlLogic's handlers.
class CameraInitializeLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    REFLECT(CameraInitializeLogic)

private:
    CORE::Main::MainFeature* _main = nullptr;
    CameraFeature* _feature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

} // namespace CORE::UserCamera
