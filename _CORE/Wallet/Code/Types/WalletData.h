#pragma once

#include <cstdint>

#include "platform/core/Reflect.h"

namespace CORE::Wallet {

// Run-time wallet state; `money` is persisted in the wallet record.
struct WalletData {
    std::int32_t money = 0;
    std::int32_t currentSessionMoney = 0; // not persisted; unused
    bool initialized = false;             // raised by the record load

    REFLECT(WalletData, money, currentSessionMoney, initialized)
};

} // namespace CORE::Wallet
