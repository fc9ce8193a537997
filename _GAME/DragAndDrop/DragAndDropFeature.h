#pragma once

#include "_GAME/DragAndDrop/DragAndDropData.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/ui/PointerEventData.h"

namespace GAME::DragAndDrop {

// State of the room drag (pressing an item already in the room and moving it) that
// other subsystems read.
class DragAndDropFeature final : public platform::Component {
public:
    DragAndDropData data;
    bool IsDragging = false;      // an item is picked up; no camera pan, the bar drag's item stands still
    bool IsRayHitGround = false;  // the rays found a surface in the last held frame; kept after release
    float DragTouchOffset = 0.0f; // world units the aimed point is raised above the surface under the finger
    platform::PointerEventData UiEventData; // declared; nothing uses it

    platform::Slot<> DragAndDropEndEvent; // first thing at every release

    REFLECT(DragAndDropFeature, data, IsDragging, IsRayHitGround, DragTouchOffset, UiEventData, DragAndDropEndEvent)
};

} // namespace GAME::DragAndDrop
