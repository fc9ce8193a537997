#pragma once

#include "platform/core/Reflect.h"

namespace CORE::Store {

// The store driver's run-time state: it has none, the record is kept for the shape
// every core feature shares.
struct StoreData {
    REFLECT(StoreData)
};

} // namespace CORE::Store
