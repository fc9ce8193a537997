#include "_CORE/Main/Code/MainInitializeLogic.h"

#include "platform/core/Scene.h"

namespace CORE::Main {

void MainInitializeLogic::OnCreate() {
    _feature = Require<MainFeature>();
    Initialize();
}

void MainInitializeLogic::Initialize() {
    platform::GameObject* root = scene().Find(_feature->settings->root);
    // Without the root nothing starts: every waiting step keeps waiting.
    if (!root) return;
    _feature->data.root = platform::Ref<platform::Transform>(&root->transform());
    _feature->data.initialized = true;
}

} // namespace CORE::Main
