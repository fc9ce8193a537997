#pragma once

#include <cstdint>

#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/Store/Code/StoreFeature.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Store {

// Keeps MainData.timer and MainData.count in the main record, under
// MainSettings.storeKey, loading and saving when the store driver says so.
class StoreMainLogic final : public platform::Component {
public:
    void OnCreate() override;

    void Load();
    void Save();
    void InitDefaultSettings();

    REFLECT(StoreMainLogic)

private:
    // The stored record; its fields are the JSON keys.
    struct SaveData {
        std::int32_t timer = 0;
        std::int32_t count = 0;

        REFLECT(SaveData, timer, count)
    };

    StoreFeature* _store = nullptr;
    Main::MainFeature* _feature = nullptr;
};

} // namespace CORE::Store
