#pragma once

#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Basket/BasketRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace GAME::Level { class LevelFeature; }

namespace GAME::Basket {

// Slides the level's basket out of the room when the clean-up stage ends.
class BasketControlLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void MoveAway();

    REFLECT(BasketControlLogic)

private:
    // Takes the basket of the level that ended its stage: a spawn during the wait
    // must not send the next level's basket away.
    platform::Routine MoveAwayIE(platform::Ref<BasketRef> basket);

    BasketFeature* _feature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
};

} // namespace GAME::Basket
