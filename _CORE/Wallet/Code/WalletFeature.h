#pragma once

#include "_CORE/Wallet/Code/Settings/WalletSettings.h"
#include "_CORE/Wallet/Code/Types/WalletData.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Wallet {

class WalletFeature final : public platform::Component {
public:
    platform::Ref<WalletSettings> settings;
    WalletData data;

    // Removes the wallet record from the store (a developer's reset control).
    void ClearStoredData();

    REFLECT(WalletFeature, settings, data)
};

} // namespace CORE::Wallet
