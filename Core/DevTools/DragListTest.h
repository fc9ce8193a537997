#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace Core::DevTools {

// The drag test's list: an entry dragged upwards is lifted out of the list and
// follows the finger as a copy over everything (the entry itself dims); a sideways
// drag scrolls the list. Each drop is logged, so scripted runs can check it.
class DragListTest final : public platform::Component {
public:
    platform::Ref<platform::Canvas> Canvas;
    platform::Ref<platform::ScrollView> List;
    platform::Ref<platform::RectTransform> Ghost; // the lifted copy, hidden between drags
    platform::Ref<platform::Image> GhostImage;
    platform::Ref<platform::Text> GhostLabel;
    platform::Ref<platform::Text> Status;         // the last drop, for the eye
    REFLECT(DragListTest, Canvas, List, Ghost, GhostImage, GhostLabel, Status)

    void Lift(platform::GameObject& entry, const platform::PointerEventData& eventData);
    void Follow(const platform::PointerEventData& eventData);
    void Drop(platform::GameObject& entry, const platform::PointerEventData& eventData);
};

// One entry of the drag test's list: decides at the start of a drag whether it lifts
// the entry or scrolls the list, and keeps to that until the finger lifts.
class DragListEntry final : public platform::Component,
                            public platform::IBeginDragHandler,
                            public platform::IDragHandler,
                            public platform::IEndDragHandler {
public:
    platform::Ref<DragListTest> Test;
    REFLECT(DragListEntry, Test)

    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;

private:
    bool _lifted = false;
};

} // namespace Core::DevTools
