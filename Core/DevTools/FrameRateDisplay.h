#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace platform { class Scene; }

namespace Core::DevTools {

// Frames per second, frame time and the share of it spent outside drawing (input,
// physics, logics, tweens), over the last half second, in the top-left corner. F3
// shows and hides it.
class FrameRateDisplay final : public platform::Component {
public:
    platform::Ref<platform::GameObject> Panel; // shown and hidden by F3
    platform::Ref<platform::Text> Label;
    float SampleSeconds = 0.5f; // real seconds per reading
    REFLECT(FrameRateDisplay, Panel, Label, SampleSeconds)

    void OnUpdate() override;

    // Builds the counter on its own canvas over everything else; `shown` at first.
    static FrameRateDisplay& Create(platform::Scene& scene, bool shown);

private:
    double _frameSeconds = 0.0; // summed over the current sample
    double _logicSeconds = 0.0;
    int _frames = 0;
};

} // namespace Core::DevTools
