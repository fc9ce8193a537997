#pragma once

namespace Core::Extentions {

// The fill ratio of a progress bar.
class BarHelper {
public:
    BarHelper() = delete;

    // currentValue / maxValue, through a percentage as bars are authored in percent; a
    // zero maxValue gives what float division gives (infinity or not-a-number).
    static float GetValue(float currentValue, float maxValue);
};

} // namespace Core::Extentions
