/*
 * Clears the wallet record under the settings' key; `data.money` is not touched here.
 */
#include "_CORE/Wallet/Code/WalletFeature.h"

#include "_CORE/Store/Code/StoreUtility.h"

namespace CORE::Wallet {

void WalletFeature::ClearStoredData() { CORE::Store::StoreUtility::Clear(scene(), settings->storeKey); }

} // namespace CORE::Wallet
