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

// While an item is held its outline answers "may it stay here?" at a glance: a light
// green for yes, a deep red for no. The two differ in brightness as much as in hue
// (relative luminance about 0.8 against 0.07), so the answer reads without colour
// vision too and against bright and dark floors alike.
const glm::vec4 kLineMayStay{0.6f, 1.0f, 0.45f, 1.0f};
const glm::vec4 kFillMayStay{0.6f, 1.0f, 0.45f, 0.35f};
const glm::vec4 kLineMayNotStay{0.6f, 0.03f, 0.08f, 1.0f};
const glm::vec4 kFillMayNotStay{0.55f, 0.02f, 0.06f, 0.55f};
constexpr const char* kFill = "_PublicColor";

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
    if (!_feature->reference) return;
    // The answer is for the hand only: an item let go shows no outline.
    if (platform::Outline* outline = _feature->reference->OutlineShader.Get()) outline->SetEnabled(false);
    // A catcher that died with its item took our handlers with it.
    if (!_feature->reference->CollisionCatcher) return;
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
    // OnlySnaps in the list says where the item may stand, not that it may sink into
    // another snap-only item (placed furnishing, rubbish).
    const bool mayOverlap = otherItem->Type != ItemType::OnlySnaps && Lists(item, otherItem->Type);
    ChangeItemMaterial(mayOverlap || item.Type == ItemType::InAir);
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
    _feature->ItemCanBePlaced = canPlace;
    item.CanPlace = canPlace;

    platform::Outline* outline = item.OutlineShader.Get();
    if (!outline) return;
    outline->SetEnabled(true);
    const glm::vec4& line = canPlace ? kLineMayStay : kLineMayNotStay;
    const glm::vec4& fill = canPlace ? kFillMayStay : kFillMayNotStay;
    for (platform::OutlineParameters* pass : {&outline->back, &outline->front}) {
        pass->lineColor = line;
        pass->fillPass.SetColor(kFill, fill);
    }
}

} // namespace GAME::Item
