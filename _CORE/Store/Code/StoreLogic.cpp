#include "_CORE/Store/Code/StoreLogic.h"

#include "platform/core/Application.h"
#include "platform/core/Scene.h"

namespace CORE::Store {

// The lookup waits for start (unlike other logics); the record owners have
// subscribed at creation, so the load below reaches all of them.
void StoreLogic::OnStart() {
    _feature = Require<StoreFeature>();
    LoadData();
}

void StoreLogic::OnLateUpdate() {
    _timer -= scene().time.deltaTime;
    if (_timer > 0.0f) return;
    SaveData();
    _timer = _feature->settings->savingDelayInSeconds; // the overshoot is dropped
}

void StoreLogic::OnApplicationPause(bool paused) {
    // Desktop pauses (a minimised window) are not the last chance to save; a phone's are.
    if (paused && platform::Application::IsMobilePlatform()) SaveData();
}

void StoreLogic::OnApplicationQuit() { SaveData(); }

void StoreLogic::LoadData() {
    if (_feature->settings->loadingEnabled) _feature->events.OnLoad.Invoke();
}

// Application events reach components that have not started yet; before the lookup
// there is nothing loaded that could be saved.
void StoreLogic::SaveData() {
    if (!_feature) return;
    if (_feature->settings->savingEnabled) _feature->events.OnSave.Invoke();
}

} // namespace CORE::Store
