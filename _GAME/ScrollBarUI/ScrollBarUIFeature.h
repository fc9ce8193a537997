#pragma once

#include <vector>

#include "_GAME/ScrollBarUI/DragAndDropUIData.h"
#include "_GAME/ScrollBarUI/UIItemRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/core/Transform.h"
#include "platform/ui/ScrollView.h"

namespace GAME::ScrollBarUI {

// The item bar of the furnishing stage: its entries, the bar drag's flags and slots.
class ScrollBarUIFeature final : public platform::Component {
public:
    DragAndDropUIData data;
    std::vector<platform::Ref<UIItemRef>> references; // entries still in the bar, in level order
    bool IsDragging = false;              // a bar drag is under way: no zoom, no room drag
    bool IsRayHitGround = false;          // the bar drag's item is over a surface
    float UiItemTouchPosOffset = 0.0f;    // world units a dragged item is shifted from the point under the finger
    platform::Ref<platform::Transform> SpawnUiItems;    // parent of the entries (the bar's content)
    platform::Ref<platform::ScrollView> ScrollRectBar;  // its object is switched on and off to show and hide the bar

    platform::Slot<> UiItemsCountZero;            // the bar is empty, or the stage was skipped
    platform::Slot<> InitializeScrollBarItems;    // fill the bar from the current level
    platform::Slot<> ResetScrollBarInitialize;    // declared; nothing invokes or handles it
    platform::Slot<> DragEndEvent;                // end of every bar drag; nothing handles it
    platform::Slot<> DragAndDropInitialazeEvent;  // the entries are ready to be wired for dragging
    platform::Slot<> ScrolItmsExistsCheckEvent;   // check whether the bar is empty
    platform::Slot<> ShowScrollBarEvent;
    platform::Slot<> HideScrollBarEvent;

    REFLECT(ScrollBarUIFeature, data, references, IsDragging, IsRayHitGround, UiItemTouchPosOffset, SpawnUiItems,
            ScrollRectBar, UiItemsCountZero, InitializeScrollBarItems, ResetScrollBarInitialize, DragEndEvent,
            DragAndDropInitialazeEvent, ScrolItmsExistsCheckEvent, ShowScrollBarEvent, HideScrollBarEvent)
};

} // namespace GAME::ScrollBarUI
