#pragma once

#include <cstdint>

#include "_CORE/Store/Code/StoreFeature.h"
#include "_CORE/Wallet/Code/WalletFeature.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Wallet {

// Keeps WalletData.money in the wallet record, loading and saving when the store
// driver says so.
class StoreWalletLogic final : public platform::Component {
public:
    void OnCreate() override;

    void Load();
    void Save();
    void InitDefaultSettings();

    REFLECT(StoreWalletLogic)

private:
    // The stored record; its fields are the JSON keys.
    struct SaveData {
        std::int32_t money = 0;

        REFLECT(SaveData, money)
    };

    Store::StoreFeature* _store = nullptr;
    WalletFeature* _feature = nullptr;
};

} // namespace CORE::Wallet
