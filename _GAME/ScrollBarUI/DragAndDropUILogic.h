#pragma once

#include "_GAME/ScrollBarUI/UIItemRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/physics/Physics.h"
#include "platform/ui/PointerEventData.h"

namespace platform { class Camera; }
namespace CORE::Main { class MainFeature; }
namespace CORE::Sound { class SoundFeature; }
namespace GAME::DragAndDrop { class DragAndDropFeature; }
namespace GAME::Guide { class GuideFeature; }
namespace GAME::Item { class ItemFeature; }
namespace GAME::Level { class LevelFeature; }

namespace GAME::ScrollBarUI {

class ScrollBarUIFeature;

// The furnishing gesture: a drag that begins on a bar entry creates the entry's item in
// the room, the item follows the finger over the room's surfaces, and the release
// keeps it (its entry leaves the bar) or sends it back (the entry shows its picture
// again). The bar keeps scrolling with the same finger all the while.
//
// Idle -> pressed (hold timer pending) -> armed (IsDragging) -> dragging (an item
// exists; it follows the pointer while armed) -> released -> idle.
class DragAndDropUILogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Wires the bar's entries of the latest fill to the handlers below.
    void DragDropInitialization();
    void StartDragHandler(const platform::PointerEventData& eventData, float itemUiId);
    void OnDragHandler(const platform::PointerEventData& eventData);
    void DragEndHandler(const platform::PointerEventData& eventData);
    void OnPointerDownHandler(const platform::PointerEventData& eventData);
    void OnPointerUpHandler(const platform::PointerEventData& eventData);
    void OnPointerExitHandler(const platform::PointerEventData& eventData);

    REFLECT(DragAndDropUILogic)

private:
    void Initialize();
    void RayDrag();
    void DragEndLogic();
    // Arms the bar drag one frame after the press, unless the finger lets go first.
    platform::Routine StartTimer();

    platform::Ref<UIItemRef> _draggingUiItem; // the entry whose item is being dragged; none between drags
    bool _draggable = true;                   // the hold timer starts only while set; nothing clears it
    platform::RaycastHit hitInfo;             // the last hit of the first ray

    platform::Camera* _camera = nullptr;
    CORE::Main::MainFeature* _mainFeature = nullptr;
    ScrollBarUIFeature* _feature = nullptr;
    GAME::DragAndDrop::DragAndDropFeature* _dragAndDropFeature = nullptr;
    GAME::Item::ItemFeature* _itemFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    CORE::Sound::SoundFeature* _soundFeature = nullptr;
    GAME::Guide::GuideFeature* _guideFeature = nullptr;
};

} // namespace GAME::ScrollBarUI
