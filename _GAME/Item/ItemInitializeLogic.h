#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Main { class MainFeature; }

namespace GAME::Item {

class ItemFeature;

// Holds the item subsystem's start-up hook; the items need no set-up of their own
// yet, so both steps are empty.
class ItemInitializeLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;
    void Initialize();

    REFLECT(ItemInitializeLogic)

private:
    CORE::Main::MainFeature* _main = nullptr;
    ItemFeature* _feature = nullptr;
};

} // namespace GAME::Item
