#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/ui/Button.h"

namespace GAME::Vibration {

// The game's haptic moments, and three optional test buttons.
class VibrationGameFeature final : public platform::Component {
public:
    platform::Ref<platform::Button> NormalMiddleButton; // optional; plays NormalMiddle
    platform::Ref<platform::Button> NormalLongButton;   // optional; plays NormalLong
    platform::Ref<platform::Button> HighShortButton;    // optional; plays HighShort

    platform::Slot<> SingleVibrateEvent;     // end of a world drag of an item
    platform::Slot<> NormalLongVibrateEvent; // character victory

    REFLECT(VibrationGameFeature, NormalMiddleButton, NormalLongButton, HighShortButton, SingleVibrateEvent,
            NormalLongVibrateEvent)
};

} // namespace GAME::Vibration
