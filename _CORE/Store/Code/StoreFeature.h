#pragma once

#include "_CORE/Store/Code/Settings/StoreSettings.h"
#include "_CORE/Store/Code/Types/StareEvents.h"
#include "_CORE/Store/Code/Types/StoreData.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Store {

// The store driver's feature: record owners subscribe to `events` to learn when to
// load and when to save.
class StoreFeature final : public platform::Component {
public:
    platform::Ref<StoreSettings> settings;
    StoreData data;
    StareEvents events;

    REFLECT(StoreFeature, settings, data, events)
};

} // namespace CORE::Store
