#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Store {

// Settings asset of the store driver.
class StoreSettings final : public platform::Component {
public:
    bool loadingEnabled = true;          // the load event is invoked at start
    bool savingEnabled = true;           // the save event is invoked by the timer, on pause and on quit
    float savingDelayInSeconds = 30.0f;  // seconds between periodic saves

    REFLECT(StoreSettings, loadingEnabled, savingEnabled, savingDelayInSeconds)
};

} // namespace CORE::Store
