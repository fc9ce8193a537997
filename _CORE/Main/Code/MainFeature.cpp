/*
 * Erases only the stored main record; the run-time `data` stays unchanged.
 */
#include "_CORE/Main/Code/MainFeature.h"

#include "_CORE/Store/Code/StoreUtility.h"

namespace CORE::Main {

void MainFeature::ClearStoredData() { CORE::Store::StoreUtility::Clear(scene(), settings->storeKey); }

} // namespace CORE::Main
