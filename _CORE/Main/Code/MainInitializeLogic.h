#pragma once

#include "_CORE/Main/Code/MainFeature.h"
#include "platform/core/Component.h"

namespace CORE::Main {

// Finds the scene's root object and raises the main start-up flag, at creation.
class MainInitializeLogic final : public platform::Component {
public:
    void OnCreate() override;
    void Initialize();

    REFLECT(MainInitializeLogic)

private:
    MainFeature* _feature = nullptr;
};

} // namespace CORE::Main
