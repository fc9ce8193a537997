#pragma once

#include <string_view>

namespace platform {

// The impact presets a phone's haptics facility offers.
enum class HapticPreset { Light, Medium, Heavy };

constexpr std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Light: return "light";
    case HapticPreset::Medium: return "medium";
    case HapticPreset::Heavy: return "heavy";
    }
    return "unknown";
}

} // namespace platform
