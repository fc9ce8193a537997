#include "_GAME/Item/PlacerLogic.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "_CORE/Main/Code/MainFeature.h"
#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Basket/BasketRef.h"
#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/Level/LevelRef.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Vibration/VibrationGameFeature.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace GAME::Item {
namespace {

constexpr float kFlyDelay = 0.1f;    // seconds between the basket snap and the flight
constexpr float kTweenTime = 0.3f;   // seconds of the soft-snap pull and of the flight

bool SnapsOnly(const ItemRef& item) {
    const auto& kinds = item.CanIteractionWithType;
    return std::find(kinds.begin(), kinds.end(), ItemType::OnlySnaps) != kinds.end();
}

float Distance(const ItemRef& item, const SnapRef& place) {
    return glm::distance(item.Transform->position(), place.Transform->position());
}

} // namespace

void PlacerLogic::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<ItemFeature>();
    _scrollBarUiFeature = Require<GAME::ScrollBarUI::ScrollBarUIFeature>();
    _dragAndDropFeature = Require<GAME::DragAndDrop::DragAndDropFeature>();
    _basketFeature = Require<GAME::Basket::BasketFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _vibrationGameFeature = Require<GAME::Vibration::VibrationGameFeature>();
}

void PlacerLogic::OnStart() { _dragAndDropFeature->DragAndDropEndEvent.Add(this, &PlacerLogic::BasketHardSnap); }

void PlacerLogic::OnDisable() { _dragAndDropFeature->DragAndDropEndEvent.Remove(this, &PlacerLogic::BasketHardSnap); }

void PlacerLogic::OnUpdate() { TrashItemsSnapDetection(); }

void PlacerLogic::TrashItemsSnapDetection() {
    if (!_main->data.initialized || !_feature->reference) return;
    ItemRef& item = *_feature->reference;
    if (!SnapsOnly(item)) return;

    // Strict comparison: of two places at the same distance the earlier one stays.
    bool found = false;
    float best = std::numeric_limits<float>::max();
    for (const auto& place : _feature->RoadSnapPlaces) {
        if (!place || !place->Transform || place->IsBusy) continue;
        const float distance = Distance(item, *place);
        if (distance < best) {
            _nearestSnap = place;
            best = distance;
            found = true;
        }
    }
    // A level without a free place has nothing to draw the item onto.
    if (!found) return;

    if (Distance(item, *_nearestSnap) < _feature->SnapDistance) {
        // Restarted every frame from where the item is, so it is pulled in over the
        // following frames; the room drag's finger competes with it.
        platform::tween::Move(*item.Transform, _nearestSnap->Transform->position(), kTweenTime);
        item.ItemOnTheRightPlace = true;
    } else {
        item.ItemOnTheRightPlace = false;
    }
}

void PlacerLogic::BasketHardSnap() {
    // The haptic tick is for every release, whatever the item and wherever it is.
    if (!_vibrationGameFeature->SingleVibrateEvent.IsEmpty()) _vibrationGameFeature->SingleVibrateEvent.Invoke();

    if (!_feature->reference) return;
    ItemRef& item = *_feature->reference;
    if (!SnapsOnly(item)) return;
    if (!_nearestSnap || !_nearestSnap->Transform) return;
    // A level without a basket takes nothing in.
    const auto& level = _levelFeature->currentLevel;
    if (!level || !level->Basket) return;
    if (!(Distance(item, *_nearestSnap) < level->Basket->SnapeDistance)) return;

    // Local, not world, positions are copied: the flight that follows starts from here.
    item.Transform->localPosition = _nearestSnap->Transform->localPosition;
    item.ItemOnTheRightPlace = true;
    item.CanBeMovement = false;

    const platform::Ref<ItemRef> snapped(&item);
    const platform::Ref<SnapRef> place = _nearestSnap;
    // May end the clean-up stage inside this call.
    if (!_basketFeature->DeleteItemFromTrashArrEvent.IsEmpty()) _basketFeature->DeleteItemFromTrashArrEvent.Invoke(snapped);
    StartRoutine(MoveAndScaleItemAfterSnaped(snapped, place));
}

platform::Routine PlacerLogic::MoveAndScaleItemAfterSnaped(platform::Ref<ItemRef> item,
                                                           platform::Ref<SnapRef> nearsetSnap) {
    co_await platform::WaitForSeconds{kFlyDelay};
    // The level may have been replaced meanwhile.
    if (!item || !item->Transform) co_return;
    platform::Transform& body = *item->Transform;

    if (nearsetSnap && nearsetSnap->MoveToT) {
        platform::tween::Move(body, nearsetSnap->MoveToT->position(), kTweenTime)->SetEase(platform::Ease::InOutBack);
    }
    platform::tween::Scale(body, 0.0f, kTweenTime)->SetEase(platform::Ease::InOutBack).OnComplete([item] {
        if (item) item->scene().Destroy(&item->gameObject());
    });
}

} // namespace GAME::Item
