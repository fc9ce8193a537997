#include "_GAME/Item/ItemIndicationLogic.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "_CORE/Main/Code/MainFeature.h"
#include "_GAME/DragAndDrop/DragAndDropFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace GAME::Item {
namespace {

// Channels are 255, not 1: the outline shader clamps them, and only the alpha tells
// the fill apart.
const glm::vec4 kLineColor{255.0f, 255.0f, 255.0f, 0.0f};
const glm::vec4 kFillPlaceable{255.0f, 255.0f, 255.0f, 0.0f};
const glm::vec4 kFillNotPlaceable{255.0f, 255.0f, 255.0f, 0.7f};

bool Lists(const ItemRef& item, ItemType type) {
    const auto& kinds = item.CanIteractionWithType;
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

} // namespace

void ItemIndicationLogic::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<ItemFeature>();
    _uiScrollBarFeature = Require<GAME::ScrollBarUI::ScrollBarUIFeature>();
    _dragAndDropFeature = Require<GAME::DragAndDrop::DragAndDropFeature>();
}

void ItemIndicationLogic::OnStart() {
    _feature->ReferenceChangedEvent.Add(this, &ItemIndicationLogic::InitializeColisionEvents);
    _feature->OutReferenceChangedEvent.Add(this, &ItemIndicationLogic::OutInitializeColisionEvents);
    _feature->ChangeIndicationModeEvent.Add(this, &ItemIndicationLogic::ChangeItemMaterial);
}

void ItemIndicationLogic::OnDisable() {
    _feature->ReferenceChangedEvent.Remove(this, &ItemIndicationLogic::InitializeColisionEvents);
    _feature->OutReferenceChangedEvent.Remove(this, &ItemIndicationLogic::OutInitializeColisionEvents);
    _feature->ChangeIndicationModeEvent.Remove(this, &ItemIndicationLogic::ChangeItemMaterial);
}

void ItemIndicationLogic::OnUpdate() { GroundDetection(); }

void ItemIndicationLogic::InitializeColisionEvents() {
    if (!_feature->reference || !_feature->reference->CollisionCatcher) return;
    CollisionCatcher& catcher = *_feature->reference->CollisionCatcher;
    catcher.OnTriggerStayEvent.Add(this, &ItemIndicationLogic::CollisionHandler);
    catcher.OnTriggerExitEvent.Add(this, &ItemIndicationLogic::TriggerExitHandler);
}

void ItemIndicationLogic::OutInitializeColisionEvents() {
    // A catcher that died with its item took our handlers with it.
    if (!_feature->reference || !_feature->reference->CollisionCatcher) return;
    CollisionCatcher& catcher = *_feature->reference->CollisionCatcher;
    catcher.OnTriggerStayEvent.Remove(this, &ItemIndicationLogic::CollisionHandler);
    catcher.OnTriggerExitEvent.Remove(this, &ItemIndicationLogic::TriggerExitHandler);
}

void ItemIndicationLogic::CollisionHandler(platform::Ref<platform::Collider> other) {
    if (!_feature->reference) return;
    _feature->IsItemCollision = true;
    if (!other) return;
    const ItemRef* otherItem = other->gameObject().GetComponent<ItemRef>();
    // Walls and other colliders without an item leave the indication as it was.
    if (!otherItem) return;
    const ItemRef& item = *_feature->reference;
    ChangeItemMaterial(Lists(item, otherItem->Type) || item.Type == ItemType::InAir);
}

void ItemIndicationLogic::TriggerExitHandler(platform::Ref<platform::Collider> /*other*/) {
    // Any exit clears the flag, even with a second overlap still going on: that one's
    // next stay sets it again.
    _feature->IsItemCollision = false;
    ChangeItemMaterial(true);
}

void ItemIndicationLogic::GroundDetection() {
    if (!_feature->reference) return;
    const ItemRef& item = *_feature->reference;
    const bool overGround = _uiScrollBarFeature->IsRayHitGround || _dragAndDropFeature->IsRayHitGround;

    // First rule that applies decides.
    if (_feature->IsItemCollision) return; // the overlap handlers decide
    if (Lists(item, ItemType::Ground) && overGround) {
        ChangeItemMaterial(true);
    } else if (Lists(item, ItemType::OnlySnaps) && item.ItemOnTheRightPlace) {
        ChangeItemMaterial(true);
    } else if (item.Type == ItemType::InAir && overGround) {
        ChangeItemMaterial(true);
    } else {
        ChangeItemMaterial(false);
    }
}

void ItemIndicationLogic::ChangeItemMaterial(bool canPlace) {
    if (!_feature->reference) return;
    ItemRef& item = *_feature->reference;
    platform::Outline* outline = item.OutlineShader.Get();

    if (outline && !outline->enabled()) {
        outline->SetEnabled(true);
        outline->back.lineColor = kLineColor;
        outline->front.lineColor = kLineColor;
    }

    _feature->ItemCanBePlaced = canPlace;
    item.CanPlace = canPlace;

    if (!outline) return;
    outline->SetEnabled(!canPlace);
    const glm::vec4& fill = canPlace ? kFillPlaceable : kFillNotPlaceable;
    outline->back.fillPass.SetColor("_PublicColor", fill);
    outline->front.fillPass.SetColor("_PublicColor", fill);
}

} // namespace GAME::Item
