#include "_GAME/Item/PlacerLogic.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "_CORE/Main/Code/MainFeature.h"
#include "_CORE/Sound/Code/SoundFeature.h"
#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Basket/BasketRef.h"
#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemTags.h"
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
constexpr float kLandFrom = 0.88f;   // share of its size a bar item lands from, springing up
constexpr float kLandTime = 0.25f;   // seconds

bool SnapsOnly(const ItemRef& item) {
    const auto& kinds = item.CanIteractionWithType;
    return std::find(kinds.begin(), kinds.end(), ItemType::OnlySnaps) != kinds.end();
}

bool IsRubbish(const ItemRef& item) {
    static const std::string tag(EnumNames(ItemTags::Tags{})[static_cast<std::size_t>(ItemTags::Tags::ItemTrash)]);
    return item.gameObject().tag == tag;
}

float Distance(const ItemRef& item, const SnapRef& place) {
    return glm::distance(item.Transform->position(), place.Transform->position());
}

void InvokeIfAny(const platform::Slot<>& slot) {
    if (!slot.IsEmpty()) slot.Invoke();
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
    _soundFeature = FindObjectOfType<CORE::Sound::SoundFeature>();
}

void PlacerLogic::OnStart() {
    _dragAndDropFeature->DragAndDropEndEvent.Add(this, &PlacerLogic::BasketHardSnap);
    _feature->CallHardSnap.Add(this, &PlacerLogic::HoldPlace);
}

void PlacerLogic::OnDisable() {
    _dragAndDropFeature->DragAndDropEndEvent.Remove(this, &PlacerLogic::BasketHardSnap);
    _feature->CallHardSnap.Remove(this, &PlacerLogic::HoldPlace);
}

void PlacerLogic::OnUpdate() {
    ReleaseGoneHolds();
    TrashItemsSnapDetection();
}

bool PlacerLogic::IsBasketPlace(const SnapRef& place) const {
    const auto& level = _levelFeature->currentLevel;
    if (!level || !level->Basket || !level->Basket->Transform) return false;
    const platform::Transform* basket = level->Basket->Transform.Get();
    for (const platform::Transform* t = place.Transform.Get(); t; t = t->parent())
        if (t == basket) return true;
    return false;
}

bool PlacerLogic::IsFreeFor(const SnapRef& place, const ItemRef& item) const {
    if (!place.IsBusy) return true;
    return std::any_of(_holds.begin(), _holds.end(),
                       [&](const Hold& h) { return h.place.Get() == &place && h.item.Get() == &item; });
}

bool PlacerLogic::Fits(const SnapRef& place, const ItemRef& item) const {
    // Rubbish belongs in the basket and nowhere else; furnishing never goes on the basket.
    return place.Transform && IsBasketPlace(place) == IsRubbish(item) && IsFreeFor(place, item);
}

void PlacerLogic::TrashItemsSnapDetection() {
    if (!_main->data.initialized || !_feature->reference) return;
    ItemRef& item = *_feature->reference;
    if (!SnapsOnly(item)) return;

    // Strict comparison: of two places at the same distance the earlier one stays.
    bool found = false;
    float best = std::numeric_limits<float>::max();
    for (const auto& place : _feature->RoadSnapPlaces) {
        if (!place || !Fits(*place, item)) continue;
        const float distance = Distance(item, *place);
        if (distance < best) {
            _nearestSnap = place;
            best = distance;
            found = true;
        }
    }

    // A level without a fitting place has nothing to draw the item onto.
    if (!found) return;

    const bool wasOnPlace = item.ItemOnTheRightPlace;
    const bool ownPull = _pulled.Get() == &item;
    if (ownPull && _pull) _pull->Kill();
    if (best < _feature->SnapDistance) {
        // Restarted every frame from where the item is, so it is pulled in over the
        // following frames; the room drag's finger competes with it.
        _pull = platform::tween::Move(*item.Transform, _nearestSnap->Transform->position(), kTweenTime);
        _pulled = platform::Ref<ItemRef>(&item);
        item.ItemOnTheRightPlace = true;
        // The moment a place takes hold of the item is heard, not only seen.
        if (!wasOnPlace && _soundFeature) InvokeIfAny(_soundFeature->PlaySnapItemSoundEvent);
    } else {
        if (ownPull) _pull.reset();
        item.ItemOnTheRightPlace = false;
    }
}

void PlacerLogic::BasketHardSnap() {
    // The haptic tick is for every release, whatever the item and wherever it is.
    InvokeIfAny(_vibrationGameFeature->SingleVibrateEvent);

    if (!_feature->reference) return;
    ItemRef& item = *_feature->reference;
    if (!SnapsOnly(item)) return;
    if (!IsRubbish(item)) {
        // Furnishing moved again: left on a place, it settles there and holds it.
        if (_feature->ItemCanBePlaced && item.ItemOnTheRightPlace) SettleOnPlace(item);
        return;
    }
    if (!_nearestSnap || !_nearestSnap->Transform || !IsBasketPlace(*_nearestSnap)) return;
    // A level without a basket takes nothing in.
    const auto& level = _levelFeature->currentLevel;
    if (!(Distance(item, *_nearestSnap) < level->Basket->SnapeDistance)) return;

    // Local, not world, positions are copied: the flight that follows starts from here.
    item.Transform->localPosition = _nearestSnap->Transform->localPosition;
    item.ItemOnTheRightPlace = true;
    item.CanBeMovement = false;

    const platform::Ref<ItemRef> snapped(&item);
    const platform::Ref<SnapRef> place = _nearestSnap;
    if (_soundFeature) InvokeIfAny(_soundFeature->PlayTrashInBasketSoundEvent);
    // May end the clean-up stage inside this call.
    if (!_basketFeature->DeleteItemFromTrashArrEvent.IsEmpty()) _basketFeature->DeleteItemFromTrashArrEvent.Invoke(snapped);
    StartRoutine(MoveAndScaleItemAfterSnaped(snapped, place));
}

void PlacerLogic::HoldPlace() {
    if (!_feature->reference) return;
    ItemRef& item = *_feature->reference;
    if (!SnapsOnly(item) || IsRubbish(item) || !item.ItemOnTheRightPlace) return;
    if (!_nearestSnap || !Fits(*_nearestSnap, item)) return;
    Occupy(*_nearestSnap, item);
    // Landing is seen as well as heard: the new piece springs up to its size. It is
    // fresh from its template, so its scale is the one it was made with.
    const glm::vec3 rest = item.Transform->localScale;
    item.Transform->localScale = rest * kLandFrom;
    platform::tween::Scale(*item.Transform, rest, kLandTime)->SetEase(platform::Ease::OutBack);
}

void PlacerLogic::SettleOnPlace(ItemRef& item) {
    if (!_nearestSnap || !Fits(*_nearestSnap, item)) return;
    // The finger held the item off the place's centre; it ends on it.
    platform::tween::Move(*item.Transform, _nearestSnap->Transform->position(), kTweenTime)
        ->SetEase(platform::Ease::OutBack);
    Occupy(*_nearestSnap, item);
}

void PlacerLogic::Occupy(SnapRef& place, ItemRef& item) {
    // The item leaves whatever place it held before.
    std::erase_if(_holds, [&](const Hold& h) {
        if (h.item.Get() != &item && h.place.Get() != &place) return false;
        if (h.place && h.place.Get() != &place) h.place->IsBusy = false;
        return true;
    });
    place.IsBusy = true;
    _holds.push_back({platform::Ref<SnapRef>(&place), platform::Ref<ItemRef>(&item)});
}

void PlacerLogic::ReleaseGoneHolds() {
    // An item dies with its level (or is destroyed otherwise): its place is free again.
    std::erase_if(_holds, [](const Hold& h) {
        if (h.item && h.place) return false;
        if (h.place) h.place->IsBusy = false;
        return true;
    });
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
