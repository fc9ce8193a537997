#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Wallet {

// Settings asset of the wallet.
class WalletSettings final : public platform::Component {
public:
    std::string storeKey = "wallet"; // key of the wallet record in the store

    REFLECT(WalletSettings, storeKey)
};

} // namespace CORE::Wallet
