#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"

namespace GAME::ChangeMaterialUi { class ButtonChangeMaterialRef; }

namespace GAME::Level {

// One overlay button of the material stage and the object inside the level it changes.
struct LevelButtonWithTarget {
    platform::Ref<GAME::ChangeMaterialUi::ButtonChangeMaterialRef> ButonRef; // template of the button
    platform::Ref<platform::GameObject> TargetObject;

    REFLECT(LevelButtonWithTarget, ButonRef, TargetObject)
};

} // namespace GAME::Level
