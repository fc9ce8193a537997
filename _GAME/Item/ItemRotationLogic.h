#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace CORE::Main { class MainFeature; }

namespace GAME::Item {

class ItemFeature;

// Turns the item under the finger about the vertical axis, away from what stands next
// to it: short rays along the four horizontal world axes, the first hit choosing one
// of four fixed headings. Runs in the physics step; the drags only move the item.
class ItemRotationLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnFixedUpdate() override;

    void RotationRay();

    REFLECT(ItemRotationLogic)

private:
    CORE::Main::MainFeature* _main = nullptr;
    ItemFeature* _feature = nullptr;
};

} // namespace GAME::Item
