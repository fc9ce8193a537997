/*
 * Waits for the clean-up stage to end and, 0.3 seconds later, tweens the live level's basket to x
 * -50 over two seconds.
 */
#include "_GAME/Basket/BasketControlLogic.h"

#include "_GAME/Level/LevelFeature.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace GAME::Basket {

void BasketControlLogic::OnCreate() {
    _feature = Require<BasketFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
}

void BasketControlLogic::OnStart() { _feature->BasketMoveAwayEvent.Add(this, &BasketControlLogic::MoveAway); }

void BasketControlLogic::OnDisable() { _feature->BasketMoveAwayEvent.Remove(this, &BasketControlLogic::MoveAway); }

void BasketControlLogic::MoveAway() {
    const auto& level = _levelFeature->currentLevel;
    // The routine gets its own reference to the basket, so it never looks at currentLevel again
    // after the wait and only has to check that the basket still exists.
    if (level && level->Basket) StartRoutine(MoveAwayIE(level->Basket));
}

platform::Routine BasketControlLogic::MoveAwayIE(platform::Ref<BasketRef> basket) {
    co_await platform::WaitForSeconds{0.3f};
    if (!basket || !basket->Transform) co_return; // its level is gone
    platform::tween::MoveX(*basket->Transform, -50.0f, 2.0f)->SetEase(platform::Ease::InOutBack);
}

} // namespace GAME::Basket
