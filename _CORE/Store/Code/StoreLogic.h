#pragma once

#include "_CORE/Store/Code/StoreFeature.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Store {

// The store driver: loads every record at start, and saves them all after the first
// frame, every savingDelayInSeconds, when a phone sends the game to the background,
// and at quit.
class StoreLogic final : public platform::Component {
public:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void LoadData();
    void SaveData();

    REFLECT(StoreLogic)

private:
    StoreFeature* _feature = nullptr;
    float _timer = 0.0f; // seconds until the next periodic save; 0 saves after the first frame
};

} // namespace CORE::Store
