#include "_CORE/Vibration/Code/VibrationLogic.h"

#include <optional>

#include "_CORE/Vibration/Code/VibrationFeature.h"
#include "platform/core/Scene.h"
#include "platform/services/Haptics.h"

namespace CORE::Vibration {
namespace {

// Short, Middle and Long feel the same: only the strength picks the preset.
std::optional<platform::HapticPreset> PresetOf(VibrationType type) {
    switch (type) {
    case VibrationType::LowShort:
    case VibrationType::LowMiddle:
    case VibrationType::LowLong: return platform::HapticPreset::Light;
    case VibrationType::NormalShort:
    case VibrationType::NormalMiddle:
    case VibrationType::NormalLong: return platform::HapticPreset::Medium;
    case VibrationType::HighShort:
    case VibrationType::HighMiddle:
    case VibrationType::HighLong: return platform::HapticPreset::Heavy;
    default: return std::nullopt;
    }
}

} // namespace

void VibrationLogic::OnCreate() {
    _feature = Require<VibrationFeature>();
    _feature->events.OnChangeVibrationState.Add(this, &VibrationLogic::ChangeVibrationState);
    _feature->events.OnVibrationPlay.Add(this, &VibrationLogic::VibrationPlay);
}

void VibrationLogic::VibrationPlay(VibrationType vibrationType) {
    const double now = scene().time.time;
    if (_timeNextVibration > now) return;
    if (_feature->data.currentVibrationVolume == 0.0f) return;
    // The quiet window starts before the type is looked at: a request that plays
    // nothing still holds the next one back.
    _timeNextVibration = now + _feature->settings->delayNextVibration;
    if (const auto preset = PresetOf(vibrationType)) scene().System<platform::Haptics>().Play(*preset);
}

void VibrationLogic::ChangeVibrationState(VibrationState state) {
    if (state == VibrationState::Off) _feature->data.currentVibrationVolume = 0.0f;
    else if (state == VibrationState::On) _feature->data.currentVibrationVolume = 1.0f;
}

} // namespace CORE::Vibration
