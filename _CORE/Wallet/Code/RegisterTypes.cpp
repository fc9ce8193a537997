/*
 * Adds the wallet settings, feature and store logic to the type registry; WalletData gets no entry
 * of its own here.
 */
#include "Core/Registration/SubsystemTypes.h"

#include "_CORE/Wallet/Code/StoreWalletLogic.h"
#include "_CORE/Wallet/Code/WalletFeature.h"
#include "platform/content/TypeRegistry.h"

namespace CORE::Wallet {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Add<WalletSettings>();
    registry.Add<WalletFeature>();
    registry.Add<StoreWalletLogic>();
}

} // namespace CORE::Wallet
