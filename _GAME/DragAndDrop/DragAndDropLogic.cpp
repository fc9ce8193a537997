#include "_GAME/DragAndDrop/DragAndDropLogic.h"

#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/Sound/Code/SoundFeature.h"
#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_CORE/UserInput/Code/InputFeature.h"
#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/Guide/GuideFeature.h"
#include "_GAME/Item/InFrontOfTheLens.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

namespace GAME::DragAndDrop {

namespace {
constexpr float kReturnSeconds = 0.3f; // an item that may not stay flies back this fast
}

void DragAndDropLogic::OnCreate() {
    _feature = Require<DragAndDropFeature>();
    _mainFeature = Require<CORE::Main::MainFeature>();
    _itemFeature = Require<GAME::Item::ItemFeature>();
    _inputFeature = Require<CORE::UserInput::InputFeature>();
    _scrollBarUiFeature = Require<GAME::ScrollBarUI::ScrollBarUIFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _soundFeature = Require<CORE::Sound::SoundFeature>();
    _cameraFeature = Require<CORE::UserCamera::CameraFeature>();
    _guideFeature = Require<GAME::Guide::GuideFeature>();
    // A feature file loaded on its own (content checks) has no camera feature beside it.
    if (_cameraFeature) _camera = _cameraFeature->CameraMain;
}

void DragAndDropLogic::OnUpdate() {
    // Frozen, not cancelled: a drag in progress resumes once both flags are clear.
    if (!_mainFeature->data.initialized || _scrollBarUiFeature->IsDragging || _levelFeature->IsLevelDone) return;

    const platform::Input& input = scene().input;
    if (input.GetMouseButton(0)) {
        HoldStep();
    } else if (input.GetMouseButtonUp(0) && _draggingItemRef.IsSet()) {
        ReleaseStep();
    }
}

void DragAndDropLogic::HoldStep() {
    const platform::LayerMask mask = _itemFeature->RayItemHitLayer;
    const float distance = _camera->farClipPlane;
    const float offset = _feature->DragTouchOffset;

    // The pointer as touch input recorded it: it stays at zero while a press that
    // began on the interface is held, so such a press never reaches the room.
    const platform::Ray ray1 = _camera->ScreenPointToRay(_inputFeature->data.mousePosition);
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(scene(), ray1.origin, ray1.direction, distance, mask, hit)) {
        _itemFeature->ItemCanBePlaced = false;
        _feature->IsRayHitGround = false;
        const glm::vec2 pointer = scene().input.mousePosition();
        const glm::vec3 w = _camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
        if (_itemFeature->reference) {
            GAME::Item::ItemRef& item = *_itemFeature->reference;
            item.Transform->SetPosition(GAME::Item::InFrontOfTheLens(*_camera, {w.x, w.y + offset, w.z}, item));
        }
        return;
    }

    _feature->IsRayHitGround = true;

    if (!_draggingItemRef) {
        const platform::GameObject& hitObject = hit.collider->gameObject();
        if (auto* item = hitObject.GetComponent<GAME::Item::ItemRef>()) {
            if (!item->CanBeMovement) return;
            PickUp(*item, hitObject);
        }
    }

    if (!_itemFeature->reference) return;
    const glm::vec3 c = _camera->transform().position();
    const glm::vec3 raised{hit.point.x, hit.point.y + offset, hit.point.z};
    glm::vec3 target = raised;
    platform::RaycastHit aimed;
    if (platform::Physics::Raycast(scene(), c, raised - c, distance, mask, aimed)) {
        target = aimed.point;
    } else {
        _feature->IsRayHitGround = false;
    }
    if (_draggingItemRef) _draggingItemRef->Transform->SetPosition(target);
}

void DragAndDropLogic::PickUp(GAME::Item::ItemRef& item, const platform::GameObject& hitObject) {
    // An item caught on its way back keeps the home it is flying to: a point of the
    // flight is no place to rest, and a release there would strand it in the air.
    if (!CatchReturnFlight(item)) {
        item.StartPos = hitObject.transform().position();
        item.StartRot = item.Transform->eulerAngles();
    }

    _feature->IsDragging = true;
    _itemFeature->reference = platform::Ref<GAME::Item::ItemRef>(&item);
    _itemFeature->draggingitem = _itemFeature->reference;
    _itemFeature->ReferenceChangedEvent.Invoke();

    _draggingItemRef = platform::Ref<GAME::Item::ItemRef>(&item);
    // A trigger lets the rays pass through it to the room and still reports overlaps.
    item.BoxCollider->isTrigger = true;

    _soundFeature->PlayPickUpItemSoundEvent.Invoke();
    _guideFeature->GuidState1HandMovementDestroyEvent.Invoke();
}

void DragAndDropLogic::ReleaseStep() {
    if (!_draggingItemRef) {
        // The item was destroyed under the finger (its level went away): nothing is
        // left to send back or to tell about, but the drag must not stay on for ever.
        _feature->IsDragging = false;
        _itemFeature->ItemCanBePlaced = false;
        if (_itemFeature->reference == _draggingItemRef) _itemFeature->reference.Reset();
        if (_itemFeature->draggingitem == _draggingItemRef) _itemFeature->draggingitem.Reset();
        _draggingItemRef.Reset();
        return;
    }

    // Runs the basket snap while reference still names the item.
    _feature->DragAndDropEndEvent.Invoke();
    _soundFeature->PlayInstallItemSoundEvent.Invoke();

    GAME::Item::ItemRef& item = *_draggingItemRef;
    // The indication can call an item placeable that the last held frame left in the air
    // (an overlap ending as the item leaves the room sets it): only an item over a surface
    // the rays found, or on a snap place, stays where it is let go.
    const bool onSomething = _feature->IsRayHitGround || item.ItemOnTheRightPlace;
    if (!_itemFeature->ItemCanBePlaced || !onSomething) {
        // StartRot was read as world angles and goes back as local ones: the same for
        // items whose parent is not rotated (a level root is not).
        ReturnFlight flight{platform::Ref<GAME::Item::ItemRef>(&item),
                            platform::tween::LocalRotate(*item.Transform, item.StartRot, kReturnSeconds),
                            platform::tween::Move(*item.Transform, item.StartPos, kReturnSeconds)};
        flight.move->OnComplete([] {});
        std::erase_if(_returnFlights, [](const ReturnFlight& f) { return !f.item || !f.move->IsActive(); });
        _returnFlights.push_back(std::move(flight));
    }

    _itemFeature->ChangeIndicationModeEvent.Invoke(true);
    item.BoxCollider->isTrigger = false;

    _feature->IsDragging = false;
    _itemFeature->ItemCanBePlaced = false;
    _itemFeature->OutReferenceChangedEvent.Invoke();

    // Only what this drag set: the item under the finger is ours to clear, not another drag's.
    if (_itemFeature->reference == _draggingItemRef) _itemFeature->reference.Reset();
    if (_itemFeature->draggingitem == _draggingItemRef) _itemFeature->draggingitem.Reset();
    _draggingItemRef.Reset();
}

bool DragAndDropLogic::CatchReturnFlight(const GAME::Item::ItemRef& item) {
    for (auto it = _returnFlights.begin(); it != _returnFlights.end(); ++it) {
        if (it->item.Get() != &item) continue;
        const bool flying = it->move->IsActive();
        it->move->Kill();
        it->rotate->Kill();
        _returnFlights.erase(it);
        return flying;
    }
    return false;
}

} // namespace GAME::DragAndDrop
