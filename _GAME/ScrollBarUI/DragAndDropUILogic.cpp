#include "_GAME/ScrollBarUI/DragAndDropUILogic.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/Sound/Code/SoundFeature.h"
#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/Guide/GuideFeature.h"
#include "_GAME/Item/InFrontOfTheLens.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace GAME::ScrollBarUI {
namespace {

void InvokeIfAny(const platform::Slot<>& slot) {
    if (!slot.IsEmpty()) slot.Invoke();
}

} // namespace

void DragAndDropUILogic::OnCreate() {
    _camera = platform::Camera::Main(scene());
    _mainFeature = Require<CORE::Main::MainFeature>();
    _feature = Require<ScrollBarUIFeature>();
    _dragAndDropFeature = Require<GAME::DragAndDrop::DragAndDropFeature>();
    _itemFeature = Require<GAME::Item::ItemFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _soundFeature = Require<CORE::Sound::SoundFeature>();
    _guideFeature = Require<GAME::Guide::GuideFeature>();
}

void DragAndDropUILogic::OnStart() {
    _feature->DragAndDropInitialazeEvent.Add(this, &DragAndDropUILogic::DragDropInitialization);
}

void DragAndDropUILogic::OnDisable() {
    _feature->DragAndDropInitialazeEvent.Remove(this, &DragAndDropUILogic::DragDropInitialization);
}

void DragAndDropUILogic::DragDropInitialization() {
    for (const auto& entry : _feature->references) {
        if (!entry) continue;
        const float id = entry->Id;
        entry->OnBeginDragEvent.Add(this, [this, id](platform::PointerEventData e) { StartDragHandler(e, id); });
        entry->OnDragEvent.Add(this, &DragAndDropUILogic::OnDragHandler);
        entry->OnDragEndEvent.Add(this, &DragAndDropUILogic::DragEndHandler);
        entry->OnPointerDownEvent.Add(this, &DragAndDropUILogic::OnPointerDownHandler);
        entry->OnPointerUpEvent.Add(this, &DragAndDropUILogic::OnPointerUpHandler);
        entry->OnPointerExitEvent.Add(this, &DragAndDropUILogic::OnPointerExitHandler);
    }
}

// ---------------------------------------------------------------------------------
// Hold timer
// ---------------------------------------------------------------------------------
void DragAndDropUILogic::OnPointerDownHandler(const platform::PointerEventData& /*eventData*/) {
    if (_draggable) StartRoutine(StartTimer());
}

platform::Routine DragAndDropUILogic::StartTimer() {
    co_await platform::NextFrame{}; // not a long press: only "still held a frame later"
    _feature->IsDragging = true;
}

void DragAndDropUILogic::OnPointerUpHandler(const platform::PointerEventData& /*eventData*/) { StopAllRoutines(); }

void DragAndDropUILogic::OnPointerExitHandler(const platform::PointerEventData& /*eventData*/) { StopAllRoutines(); }

// ---------------------------------------------------------------------------------
// The drag
// ---------------------------------------------------------------------------------
void DragAndDropUILogic::StartDragHandler(const platform::PointerEventData& eventData, float itemUiId) {
    // One finger carries one item: when a room drag already holds one, the entry stays
    // in the bar (its item would otherwise be made in the air and let go by nobody).
    if (_dragAndDropFeature->IsDragging) return;
    InvokeIfAny(_soundFeature->PlayPickUpItemSoundEvent);
    InvokeIfAny(_guideFeature->GuidScrollBarEndEvent);

    // The bar scrolls with the same finger that pulls the item out.
    if (_feature->ScrollRectBar) {
        platform::PointerEventData forwarded = eventData;
        _feature->ScrollRectBar->OnBeginDrag(forwarded);
    }

    const auto& entries = _feature->references;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [itemUiId](const platform::Ref<UIItemRef>& e) { return e && e->Id == itemUiId; });
    const auto& level = _levelFeature->currentLevel;
    if (found == entries.end() || !(*found)->ItemPrefab || !level || !level->LevelT || !_camera) return;
    _draggingUiItem = *found;
    UIItemRef& entry = **found;

    entry.ItemPlacedModEvent.Add(&entry, &UIItemRef::OnDragEndGroundDetection);

    GAME::Item::ItemRef* item = scene().Instantiate(entry.ItemPrefab, level->LevelT.Get());
    _itemFeature->reference = platform::Ref<GAME::Item::ItemRef>(item);
    // Under the finger in front of the camera, until the rays find the room.
    const glm::vec3 atLens = _camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0.0f});
    item->Transform->SetPosition(GAME::Item::InFrontOfTheLens(*_camera, atLens, *item));
    _itemFeature->AddedItemsOnScreen.push_back(_itemFeature->reference);

    InvokeIfAny(_itemFeature->TurnOnItemsTriggerEvent);
    InvokeIfAny(_itemFeature->ReferenceChangedEvent);
    entry.HideIcon();
}

void DragAndDropUILogic::OnDragHandler(const platform::PointerEventData& eventData) {
    if (!_feature->ScrollRectBar) return;
    platform::PointerEventData forwarded = eventData;
    _feature->ScrollRectBar->OnDrag(forwarded);
}

void DragAndDropUILogic::DragEndHandler(const platform::PointerEventData& /*eventData*/) {}

// ---------------------------------------------------------------------------------
// Every frame
// ---------------------------------------------------------------------------------
void DragAndDropUILogic::OnUpdate() {
    Initialize();
    if (scene().input.GetMouseButtonUp(0)) DragEndLogic();
    RayDrag();
}

void DragAndDropUILogic::Initialize() {
    auto& data = _feature->data;
    if (_mainFeature->data.initialized && !data.UiDargAndDropInitialized && data.UiItemsInitialized &&
        _levelFeature->data.initialized)
        data.UiDargAndDropInitialized = true;
}

void DragAndDropUILogic::RayDrag() {
    if (!_itemFeature->reference || _dragAndDropFeature->IsDragging || !_feature->IsDragging || !_camera) return;
    GAME::Item::ItemRef& item = *_itemFeature->reference;
    const float o = _feature->UiItemTouchPosOffset;
    const float distance = _camera->farClipPlane;
    const platform::LayerMask mask = _itemFeature->RayUiHitLayer;
    const glm::vec2 pointer = scene().input.mousePosition();

    // The first ray finds the point under the finger; the second, aimed from the camera
    // at that point shifted by the offset, finds the surface the item lands on there,
    // so the item shows beside the finger instead of under it.
    const platform::Ray first = _camera->ScreenPointToRay(pointer);
    if (platform::Physics::Raycast(scene(), first.origin, first.direction, distance, mask, hitInfo)) {
        const glm::vec3 h = hitInfo.point;
        const glm::vec3 c = _camera->transform().position();
        const glm::vec3 shifted{h.x - o, h.y, h.z + o};
        glm::vec3 target = shifted;
        platform::RaycastHit second;
        if (platform::Physics::Raycast(scene(), c, shifted - c, distance, mask, second)) {
            target = second.point;
            _feature->IsRayHitGround = true;
        } else {
            _feature->IsRayHitGround = false;
        }
        // A snap place that has drawn the item onto itself keeps it there while the
        // finger stays within its reach; pulled farther, the item follows the finger
        // again, so a place on the way to another does not trap it.
        const bool held = item.ItemOnTheRightPlace &&
                          glm::distance(target, item.Transform->position()) < _itemFeature->SnapDistance;
        if (!held) item.Transform->SetPosition(target);
        if (item.BoxCollider) item.BoxCollider->isTrigger = true;
        return;
    }

    platform::Log::Info("Drag in Air");
    _itemFeature->ItemCanBePlaced = false;
    _feature->IsRayHitGround = false;
    const glm::vec3 w = _camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    item.Transform->SetPosition(GAME::Item::InFrontOfTheLens(*_camera, w + glm::vec3(-o, 0.0f, o), item));
}

void DragAndDropUILogic::DragEndLogic() {
    if (!_itemFeature->reference || !_draggingUiItem) {
        // A press on an entry that never became a drag (a tap) armed the bar drag and
        // made no item: without this, zoom and room drags would stay off until the next
        // drag from the bar.
        _feature->IsDragging = false;
        return;
    }
    InvokeIfAny(_feature->DragEndEvent);
    InvokeIfAny(_itemFeature->TurnOffItemsTriggerEvent);
    InvokeIfAny(_itemFeature->OutReferenceChangedEvent);

    GAME::Item::ItemRef& item = *_itemFeature->reference;
    UIItemRef& entry = *_draggingUiItem;
    if (item.BoxCollider) item.BoxCollider->isTrigger = false;

    // The indication also counts the ground flag the last room drag left behind, so it
    // can call an item placeable that hangs in the air: it stays only over a surface this
    // drag's rays found, or on a snap place.
    const bool onSomething = _feature->IsRayHitGround || item.ItemOnTheRightPlace;
    if (_itemFeature->ItemCanBePlaced && item.CanPlace && onSomething) {
        // The item stays in the room (and in AddedItemsOnScreen); its entry leaves the bar.
        entry.ItemPlacedModEvent.Invoke(true);
        InvokeIfAny(_itemFeature->CallHardSnap);
        _itemFeature->reference.Reset();
        std::erase(_feature->references, _draggingUiItem);
    } else {
        entry.ItemPlacedModEvent.Invoke(false);
        std::erase(_itemFeature->AddedItemsOnScreen, _itemFeature->reference);
        scene().Destroy(&item.gameObject());
        _itemFeature->reference.Reset();
    }

    _draggingUiItem.Reset();
    _itemFeature->IsItemCollision = false;
    _itemFeature->ItemCanBePlaced = false;
    _feature->IsDragging = false;
    _feature->IsRayHitGround = false;

    InvokeIfAny(_feature->ScrolItmsExistsCheckEvent);
    InvokeIfAny(_soundFeature->PlayInstallItemSoundEvent);
}

} // namespace GAME::ScrollBarUI
