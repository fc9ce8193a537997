#pragma once

#include "_GAME/Level/LevelRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"

namespace GAME::UiInitialization {

// One entry of the level list (the template and its instances).
class LevelSeletionUiRef final : public platform::Component {
public:
    platform::Ref<GAME::Level::LevelRef> Level;      // template the entry starts; set when the list is built
    platform::Ref<platform::Button> StartLevelButton;

    REFLECT(LevelSeletionUiRef, Level, StartLevelButton)
};

} // namespace GAME::UiInitialization
