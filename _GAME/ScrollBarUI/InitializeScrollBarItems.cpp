#include "_GAME/ScrollBarUI/InitializeScrollBarItems.h"

#include <vector>

#include "_GAME/Guide/GuideFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace GAME::ScrollBarUI {

void InitializeScrollBarItems::OnCreate() {
    _feature = Require<ScrollBarUIFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _itemFeature = Require<GAME::Item::ItemFeature>();
    _guideFeature = Require<GAME::Guide::GuideFeature>();
}

void InitializeScrollBarItems::OnStart() {
    _feature->InitializeScrollBarItems.Add(this, &InitializeScrollBarItems::InitializeUiBarItems);
    _feature->ShowScrollBarEvent.Add(this, &InitializeScrollBarItems::ShowScrollBar);
    _feature->HideScrollBarEvent.Add(this, &InitializeScrollBarItems::HideScrollBar);
}

void InitializeScrollBarItems::OnDisable() {
    _feature->InitializeScrollBarItems.Remove(this, &InitializeScrollBarItems::InitializeUiBarItems);
    _feature->ShowScrollBarEvent.Remove(this, &InitializeScrollBarItems::ShowScrollBar);
    _feature->HideScrollBarEvent.Remove(this, &InitializeScrollBarItems::HideScrollBar);
}

void InitializeScrollBarItems::InitializeUiBarItems() {
    const auto& level = _levelFeature->currentLevel;
    // A level without entries leaves the bar as it was, old entries and flags included.
    if (!level || level->ScrollBarUiItems.empty() || !_feature->SpawnUiItems) return;

    ClearInitializeUiBarItems();
    if (!_itemFeature->ClearAddedItemsEvent.IsEmpty()) _itemFeature->ClearAddedItemsEvent.Invoke();

    const float frameTime = scene().time.deltaTime;
    float i = 0.0f;
    for (const auto& entryTemplate : level->ScrollBarUiItems) {
        UIItemRef* entry = scene().Instantiate(entryTemplate, _feature->SpawnUiItems.Get());
        entry->Id = frameTime + i;
        _feature->references.emplace_back(entry);
        i += 1.0f;
    }
    _feature->data.UiItemsInitialized = true;
    if (!_feature->DragAndDropInitialazeEvent.IsEmpty()) _feature->DragAndDropInitialazeEvent.Invoke();
}

void InitializeScrollBarItems::ClearInitializeUiBarItems() {
    _feature->references.clear();
    // Placed entries were only switched off; they go now, with the rest. Destroys wait
    // for the end of the frame, so a second fill in the same frame still replaces these.
    if (_feature->SpawnUiItems) {
        const platform::PoolVector<platform::Transform*> children = _feature->SpawnUiItems->children();
        for (platform::Transform* child : children) scene().Destroy(&child->gameObject());
    }
    _feature->data.UiDargAndDropInitialized = false;
}

void InitializeScrollBarItems::HideScrollBar() {
    if (_feature->ScrollRectBar) _feature->ScrollRectBar->gameObject().SetActive(false);
}

void InitializeScrollBarItems::ShowScrollBar() {
    if (_feature->ScrollRectBar) _feature->ScrollRectBar->gameObject().SetActive(true);
    // The guide points at the first entry; a level without entries has nothing to show.
    if (_feature->references.empty() || !_feature->references.front()) return;
    if (!_guideFeature->GuidScrollBarStartEvent.IsEmpty())
        _guideFeature->GuidScrollBarStartEvent.Invoke(platform::Ref<platform::Transform>(&_feature->references.front()->transform()));
}

} // namespace GAME::ScrollBarUI
