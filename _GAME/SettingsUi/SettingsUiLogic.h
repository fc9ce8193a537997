#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/tween/Tween.h"

namespace CORE::Sound { class SoundFeature; }
namespace GAME::Level { class LevelFeature; }

namespace GAME::SettingsUi {

class SettingsUiFeature;

// The settings panel and its sound switch. The switch always shows and flips the
// stored IsSoundOn of the progress record, whether or not the panel was opened since.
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

    REFLECT(SettingsUiLogic)

private:
    SettingsUiFeature* _feature = nullptr;
    CORE::Sound::SoundFeature* _soundFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    platform::TweenHandle _knobSlide; // the slide under way, replaced by the next one
};

} // namespace GAME::SettingsUi
