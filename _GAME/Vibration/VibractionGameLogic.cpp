/*
 * Turns the game's vibration events and test buttons into play requests for the core vibration
 * feature. OnCreate looks up both components, OnStart hooks the handlers to the events and
 * buttons, and each handler raises OnVibrationPlay on the core feature with its own VibrationType.
 * OnDisable takes the two event listeners off again.
 */
#include "_GAME/Vibration/VibractionGameLogic.h"

#include "_CORE/Vibration/Code/VibrationFeature.h"
#include "_GAME/Vibration/VibrationGameFeature.h"
#include "platform/core/Scene.h"

namespace GAME::Vibration {

using CORE::Vibration::VibrationType;

void VibractionGameLogic::OnCreate() {
    _feature = Require<VibrationGameFeature>();
    _coreVibrationFeature = Require<CORE::Vibration::VibrationFeature>();
}

void VibractionGameLogic::OnStart() {
    // This event and the middle test button share one handler, so both ask for the same
    // NormalMiddle pulse.
    _feature->SingleVibrateEvent.Add(this, &VibractionGameLogic::NormalMiddleVibrate);
    _feature->NormalLongVibrateEvent.Add(this, &VibractionGameLogic::NormalLongVibrate);
    // The test buttons keep their listeners for the run.
    if (_feature->NormalMiddleButton) _feature->NormalMiddleButton->onClick.Add(this, &VibractionGameLogic::NormalMiddleVibrate);
    if (_feature->NormalLongButton) _feature->NormalLongButton->onClick.Add(this, &VibractionGameLogic::NormalLongVibrate);
    if (_feature->HighShortButton) _feature->HighShortButton->onClick.Add(this, &VibractionGameLogic::HighShortVibrate);
}

void VibractionGameLogic::OnDisable() {
    _feature->SingleVibrateEvent.Remove(this, &VibractionGameLogic::NormalMiddleVibrate);
    _feature->NormalLongVibrateEvent.Remove(this, &VibractionGameLogic::NormalLongVibrate);
}

void VibractionGameLogic::NormalMiddleVibrate() {
    auto& slot = _coreVibrationFeature->events.OnVibrationPlay;
    // With no listener on the slot the request is dropped; it is not kept for later.
    if (!slot.IsEmpty()) slot.Invoke(VibrationType::NormalMiddle);
}

void VibractionGameLogic::NormalLongVibrate() {
    auto& slot = _coreVibrationFeature->events.OnVibrationPlay;
    if (!slot.IsEmpty()) slot.Invoke(VibrationType::NormalLong);
}

void VibractionGameLogic::HighShortVibrate() {
    auto& slot = _coreVibrationFeature->events.OnVibrationPlay;
    if (!slot.IsEmpty()) slot.Invoke(VibrationType::HighShort);
}

} // namespace GAME::Vibration
