#pragma once

#include "platform/core/Reflect.h"

namespace CORE::Vibration {

// Requested strength. Low, Normal and High pick the preset; Short/Middle/Long
// do not change what is played.
enum class VibrationType {
    None = 0,
    LowShort = 1,
    LowMiddle = 2,
    LowLong = 3,
    NormalShort = 4,
    NormalMiddle = 5,
    NormalLong = 6,
    HighShort = 7,
    HighMiddle = 8,
    HighLong = 9,
};
REFLECT_ENUM(VibrationType, None, LowShort, LowMiddle, LowLong, NormalShort, NormalMiddle, NormalLong, HighShort,
             HighMiddle, HighLong)

} // namespace CORE::Vibration
