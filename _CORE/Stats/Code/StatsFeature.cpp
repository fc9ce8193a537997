/*
 * Erases only the stored stats; the run-time values in `data` remain.
 */
#include "_CORE/Stats/Code/StatsFeature.h"

#include "_CORE/Store/Code/StoreUtility.h"

namespace CORE::Stats {

void StatsFeature::ClearStoredData() { CORE::Store::StoreUtility::Clear(scene(), settings->storeKey); }

} // namespace CORE::Stats
