#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace CORE::Sound { class SoundFeature; }
namespace CORE::Vibration { class VibrationFeature; }
namespace GAME::Level { class LevelFeature; }

namespace GAME::SettingsUi {

class SettingsUiFeature;

// The settings panel and its switches. The sound switch always shows and flips the
// stored IsSoundOn of the progress record, whether or not the panel was opened since;
// the haptics switch does the same with the haptics feature's switch, which its own
// store logic keeps.
class SettingsUiLogic final : public platform::Component {
public:
    // The knob's local x for each state; they assume the authored size of the switch.
    static constexpr float kKnobOnX = -9.0f;
    static constexpr float kKnobOffX = -57.0f;
    static constexpr float kKnobSlideTime = 0.3f; // seconds
    static constexpr glm::vec4 kOnColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kOffColor{4.0f / 255.0f, 64.0f / 255.0f, 147.0f / 255.0f, 1.0f};

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void ShowSettingsPanel();
    void HideSettingsPanel();
    void ToggleSound();
    void ToggleSoundPlayAnimation();
    void ToggleVibration();
    void ToggleVibrationPlayAnimation();

    REFLECT(SettingsUiLogic)

private:
    SettingsUiFeature* _feature = nullptr;
    CORE::Sound::SoundFeature* _soundFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    CORE::Vibration::VibrationFeature* _vibrationFeature = nullptr;
    platform::TweenHandle _knobSlide;          // the slide under way, replaced by the next one
    platform::TweenHandle _vibrationKnobSlide; // the same for the haptics switch

    // Shows a switch's state: background colour at once, the knob sliding over.
    static void ShowSwitch(platform::Image& background, platform::Image& knob, bool on, platform::TweenHandle& slide);
};

} // namespace GAME::SettingsUi
