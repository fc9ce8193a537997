/*
 * Computes a bar's fill ratio, unclamped: 30 of 120 gives 0.25.
 */
#include "Core/Extentions/BarHelper.h"

namespace Core::Extentions {

float BarHelper::GetValue(float currentValue, float maxValue) { return currentValue * 100.0f / maxValue / 100.0f; }

} // namespace Core::Extentions
