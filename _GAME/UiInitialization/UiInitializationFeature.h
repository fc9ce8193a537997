#pragma once

#include <vector>

#include "_GAME/UiInitialization/LevelSeletionUiRef.h"
#include "_GAME/UiInitialization/UiInitializationData.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/core/Transform.h"

namespace GAME::UiInitialization {

// The level list of the home view.
class UiInitializationFeature final : public platform::Component {
public:
    std::vector<platform::Ref<LevelSeletionUiRef>> _references; // entries now in the list, in list order
    UiInitializationData data;
    platform::Ref<platform::Transform> LevelUiSpawnT;           // parent of the entries; its layout arranges them
    platform::Ref<LevelSeletionUiRef> LevelSelectionUiRefTamplate; // template of one entry

    platform::Slot<> UpdageUiLevelsElements; // rebuild the list

    REFLECT(UiInitializationFeature, _references, data, LevelUiSpawnT, LevelSelectionUiRefTamplate,
            UpdageUiLevelsElements)
};

} // namespace GAME::UiInitialization
