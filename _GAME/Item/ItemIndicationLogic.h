#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

namespace CORE::Main { class MainFeature; }
namespace GAME::DragAndDrop { class DragAndDropFeature; }
namespace GAME::ScrollBarUI { class ScrollBarUIFeature; }

namespace GAME::Item {

class ItemFeature;

// Decides, while an item is under the finger, whether it may be left where it is, and
// shows the answer with the item's outline: light green when it may stay, deep red
// when it may not; the outline goes off when the drag lets the item go.
// Overlaps reported by the item's CollisionCatcher take precedence over what lies
// under the item, which is looked at every frame.
class ItemIndicationLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Listen to the dragged item's overlaps for the span of one drag.
    void InitializeColisionEvents();
    void OutInitializeColisionEvents();

    void CollisionHandler(platform::Ref<platform::Collider> other); // every physics step of an overlap
    void TriggerExitHandler(platform::Ref<platform::Collider> other);
    void GroundDetection();
    void ChangeItemMaterial(bool canPlace);

    REFLECT(ItemIndicationLogic)

private:
    CORE::Main::MainFeature* _main = nullptr; // looked up like every logic; the rules do not wait on it
    ItemFeature* _feature = nullptr;
    GAME::ScrollBarUI::ScrollBarUIFeature* _uiScrollBarFeature = nullptr;
    GAME::DragAndDrop::DragAndDropFeature* _dragAndDropFeature = nullptr;
};

} // namespace GAME::Item
