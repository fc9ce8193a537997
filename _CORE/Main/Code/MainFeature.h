#pragma once

#include "_CORE/Main/Code/Settings/MainSettings.h"
#include "_CORE/Main/Code/Types/MainData.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Main {

class MainFeature final : public platform::Component {
public:
    platform::Ref<MainSettings> settings;
    MainData data;

    // Removes the main record from the store (a developer's reset control).
    void ClearStoredData();

    REFLECT(MainFeature, settings, data)
};

} // namespace CORE::Main
