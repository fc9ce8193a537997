#include "_GAME/Basket/BasketItemsOnSceenLogic.h"

#include <algorithm>
#include <functional>
#include <string>

#include "_GAME/Analytics/GameAnalyticsFeature.h"
#include "_GAME/ChangeMaterialUi/ChangeMaterialUiFeature.h"
#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/ItemTags.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/tween/MaterialTweens.h"

namespace GAME::Basket {
namespace {

using GAME::Item::ItemRef;

const glm::vec4 kOutlineLine{255.0f, 255.0f, 255.0f, 0.0f};
const glm::vec4 kOutlineFill{255.0f, 189.0f, 0.0f, 0.0f};
const glm::vec4 kGlow{29.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kNoGlow{0.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* kEmission = "_EmissionColor";
constexpr const char* kFill = "_PublicColor";
// The pulse's first step reads and writes every material of the room, which by then
// have left the caches: the two frames before it read a third each, so that no frame
// fetches them all. Read any earlier, many have left again by the pulse.
constexpr std::size_t kWarmParts = 3;

std::string TrashTag() {
    const auto names = EnumNames(GAME::Item::ItemTags::Tags{});
    return std::string(names[static_cast<std::size_t>(GAME::Item::ItemTags::Tags::ItemTrash)]);
}

void PaintOutline(platform::Outline& outline) {
    static const std::string fill = kFill; // not made anew for each pass of a room's rubbish
    for (platform::OutlineParameters* pass : {&outline.back, &outline.front}) {
        pass->lineColor = kOutlineLine;
        pass->fillPass.SetColor(fill, kOutlineFill);
    }
}

// Visits the renderers whose materials pulse: the mesh renderers, else the skinned
// ones. A visit, not a list: a pulse over a room would make one list per piece.
template <typename Fn> void ForEachPulseRenderer(const ItemRef& item, Fn&& fn) {
    for (const auto& r : item.MeshRenderers)
        if (r) fn(*r);
    if (!item.MeshRenderers.empty()) return;
    for (const auto& r : item.SkinnedMeshRenderers)
        if (r) fn(*r);
}

} // namespace

void BasketItemsOnSceenLogic::OnCreate() {
    _feature = Require<BasketFeature>();
    _scrollBarUIFeature = Require<GAME::ScrollBarUI::ScrollBarUIFeature>();
    _uIFeature = Require<GAME::Ui::UIFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _changeMaterialUiFeature = Require<GAME::ChangeMaterialUi::ChangeMaterialUiFeature>();
    _characterFeature = Require<GAME::Character::CharacterFeature>();
    _itemFeature = Require<GAME::Item::ItemFeature>();
    _gameAnalyticsFeature = Require<GAME::Analytics::GameAnalyticsFeature>();
}

void BasketItemsOnSceenLogic::OnStart() {
    _feature->AddTrashElementsEvent.Add(this, &BasketItemsOnSceenLogic::SetTrashItems);
    _feature->DeleteItemFromTrashArrEvent.Add(this, &BasketItemsOnSceenLogic::DeleteTrashItemFromArr);
    _feature->CheckIsTrashItemsEvent.Add(this, &BasketItemsOnSceenLogic::CheckAllItemsRemoved);
}

void BasketItemsOnSceenLogic::OnDisable() {
    _feature->AddTrashElementsEvent.Remove(this, &BasketItemsOnSceenLogic::SetTrashItems);
    _feature->DeleteItemFromTrashArrEvent.Remove(this, &BasketItemsOnSceenLogic::DeleteTrashItemFromArr);
    _feature->CheckIsTrashItemsEvent.Remove(this, &BasketItemsOnSceenLogic::CheckAllItemsRemoved);
}

void BasketItemsOnSceenLogic::OnUpdate() { EmmitionTest(); }

void BasketItemsOnSceenLogic::SetTrashItems() {
    // The search also finds rubbish of a level torn down in this same frame; those
    // entries die at the frame's end and the next basket snap drops them.
    // A room's rubbish does not fit in the cache: the items are found first, then listed
    // and painted with what the next ones need asked for ahead, an item's life token and
    // outline's token, then the outline.
    std::vector<ItemRef*> found;
    for (platform::GameObject* object : scene().FindGameObjectsWithTag(TrashTag()))
        if (ItemRef* item = object->GetComponent<ItemRef>()) found.push_back(item);
    std::vector<platform::Ref<ItemRef>> items;
    items.reserve(found.size());
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i + 2 * kAhead < found.size()) {
            const ItemRef& later = *found[i + 2 * kAhead];
            later.PrefetchLife();
            __builtin_prefetch(later.OutlineShader.TokenPtr().get());
        }
        if (i + kAhead < found.size())
            if (platform::Outline* outline = found[i + kAhead]->OutlineShader.Get()) {
                __builtin_prefetch(&outline->back);
                __builtin_prefetch(&outline->front);
            }
        ItemRef* item = found[i];
        items.emplace_back(item);
        if (item->OutlineShader) PaintOutline(*item->OutlineShader);
    }
    // The first level's guide points at the rubbish by position in the list.
    if (_levelFeature->currentLevel && _levelFeature->currentLevel->Name == "Level 1") {
        std::stable_sort(items.begin(), items.end(), [](const platform::Ref<ItemRef>& a, const platform::Ref<ItemRef>& b) {
            return a->GuidId < b->GuidId;
        });
    }
    _feature->TrashItemsOnSceen = std::move(items);

    _outlineProcecing = false;
    _isTrashItemOutlined = false;
    _canOutlineTrashItems = true;
    fireT = 0.0f;
    EmmitionReset();
}

void BasketItemsOnSceenLogic::EmmitionReset() {
    for (const auto& item : _feature->TrashItemsOnSceen) {
        if (!item) continue;
        for (const auto& material : item->EmmitionMaterials)
            if (material) material->emissionColor = kNoGlow; // what SetColor(kEmission, ...) sets
    }
}

void BasketItemsOnSceenLogic::EmmitionTest() {
    if (_feature->TrashItemsOnSceen.empty() || !_canOutlineTrashItems) return;
    if (!_isTrashItemOutlined) {
        if (_outlineProcecing) return;
        if (fireT < t) {
            fireT += scene().time.deltaTime;
            if (fireT >= t) WarmPulse(0); // the pulse starts the frame after next
        } else {
            _isTrashItemOutlined = true;
            WarmPulse(1); // and this one is followed by it
        }
        return;
    }
    if (_outlineProcecing) return;
    StartPulse();
}

const platform::ColorTargets& BasketItemsOnSceenLogic::PulseTargets() {
    const auto& rubbish = _feature->TrashItemsOnSceen;
    const platform::LifeToken* held = _itemFeature->reference.TokenPtr().get();
    const bool same = _pulseWalked && _pulseTargets->DeathsAtBuild() == platform::Object::Deaths() &&
                      held == _pulseHeld && rubbish.size() == _pulseRubbish.size() &&
                      std::equal(rubbish.begin(), rubbish.end(), _pulseRubbish.begin(),
                                 [](const platform::Ref<ItemRef>& item, const platform::LifeToken* token) {
                                     return item.TokenPtr().get() == token;
                                 });
    if (same) return *_pulseTargets;

    if (!_pulseTargets || _pulseTargets.use_count() > 1) _pulseTargets = platform::MakeColorTargets();
    platform::ColorTargets& targets = *_pulseTargets;
    targets.Clear();
    _pulseRubbish.clear();
    std::vector<platform::Material*>& found = _pulseFound;
    found.clear();
    for (const auto& item : rubbish) {
        _pulseRubbish.push_back(item.TokenPtr().get());
        if (!item || !item->OutlineShader) continue;
        if (item == _itemFeature->reference) continue; // the piece under the finger stays plain
        ForEachPulseRenderer(*item, [&found](platform::Renderer& renderer) {
            for (platform::Material& material : renderer.materials) found.push_back(&material);
        });
    }
    // In memory order: a step then walks the room's materials the way they lie, pages
    // and lines in turn, at half the cost of the list's order. A material's colour in a
    // step depends on it alone, so the order of the writes is not seen.
    std::sort(found.begin(), found.end(), std::less<platform::Material*>());
    for (platform::Material* material : found) targets.Add(*material);
    _pulseHeld = held;
    _pulseWalked = true;
    return targets;
}

void BasketItemsOnSceenLogic::WarmPulse(std::size_t part) {
    const platform::ColorTargets& targets = PulseTargets();
    const std::size_t size = targets.Size();
    _pulseRead = targets.Touch(part * size / kWarmParts, (part + 1) * size / kWarmParts,
                               &platform::Material::emissionColor);
}

void BasketItemsOnSceenLogic::StartPulse() {
    _outlineProcecing = true;
    const float half = _feature->BlindTrashItemsSpeed;
    const platform::Ref<BasketItemsOnSceenLogic> self(this);
    platform::Scene* world = &scene();
    // Nothing to pulse (the only piece left is under the finger): no completion would
    // ever end this pulse, so end it now and let the wait start again.
    if (PulseTargets().Empty()) {
        EndPulse();
        return;
    }
    // A piece that dies mid-pulse (put into the basket quickly) ends the pulse as a
    // completion would, or no piece would glow again for the rest of the level. The
    // rest glow on; a material gone on the way up gets no way down.
    auto end = [self] {
        if (self) self->EndPulse();
    };
    auto up = platform::tween::Colors(*world, _pulseTargets, kEmission, kGlow, half);
    platform::ColorsTween* rising = up.get(); // alive while its own completion runs
    up->OnMaterialGone(end).OnComplete([world, rising, half, end] {
        // The way back takes over the way up's list, which is done with it.
        platform::tween::Colors(*world, std::move(*rising), kNoGlow, half)->OnMaterialGone(end).OnComplete(end);
    });
}

void BasketItemsOnSceenLogic::EndPulse() {
    _isTrashItemOutlined = false;
    _outlineProcecing = false;
    fireT = 0.0f;
}

void BasketItemsOnSceenLogic::DeleteTrashItemFromArr(platform::Ref<ItemRef> item) {
    auto& list = _feature->TrashItemsOnSceen;
    list.erase(std::remove_if(list.begin(), list.end(), [](const platform::Ref<ItemRef>& entry) { return !entry; }),
               list.end());
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
    CheckAllItemsRemoved();
}

void BasketItemsOnSceenLogic::CheckAllItemsRemoved() {
    if (!_feature->TrashItemsOnSceen.empty()) return;
    const auto& level = _levelFeature->currentLevel;
    if (!level) return; // no level is live (home view): there is no stage to end
    _levelFeature->IsThirdStage = true;
    _feature->BasketMoveAwayEvent.Invoke();
    if (level->HaveSecondStage) {
        _levelFeature->LevelesLoadedData.LeaveGameProgess += 33;
        OpenSecondStage();
    } else {
        _levelFeature->LevelesLoadedData.LeaveGameProgess += 50;
        if (_scrollBarUIFeature) _scrollBarUIFeature->ShowScrollBarEvent.Invoke();
        if (_uIFeature) _uIFeature->SetThirdStageGuideEvent.Invoke();
    }
}

void BasketItemsOnSceenLogic::SkipFirstStage() {
    if (_levelFeature->currentLevel && _levelFeature->currentLevel->HaveSecondStage) OpenSecondStage();
}

void BasketItemsOnSceenLogic::OpenSecondStage() {
    if (_uIFeature) _uIFeature->SetSecondStageGuideEvent.Invoke();
    _changeMaterialUiFeature->ShowSelectionsContainer.Invoke();
    _characterFeature->SetStage2StateEvent.Invoke();
}

} // namespace GAME::Basket
