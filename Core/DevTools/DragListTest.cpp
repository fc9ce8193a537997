/*
 * Routes each drag on a list entry to one of two receivers: the ghost copy, through Lift, Follow
 * and Drop, or the scroll view's own drag handlers. The entry chooses at the begin event and
 * stores the choice, so later events of that drag reach the same receiver. Lift has to come first,
 * as it fills in and shows the ghost.
 */
#include "Core/DevTools/DragListTest.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Core::DevTools {

void DragListTest::Lift(platform::GameObject& entry, const platform::PointerEventData& eventData) {
    if (auto* image = entry.GetComponent<platform::Image>()) {
        // The ghost takes the colour before the entry dims; the other way round it would copy the
        // alpha of 0.35.
        if (GhostImage) GhostImage->color = image->color;
        image->color.a = 0.35f;
    }
    const auto labels = entry.GetComponentsInChildren<platform::Text>();
    if (!labels.empty() && GhostLabel) GhostLabel->text = labels.front()->text;
    if (Ghost) Ghost->gameObject().SetActive(true);
    Follow(eventData);
}

void DragListTest::Follow(const platform::PointerEventData& eventData) {
    if (Ghost && Canvas) Ghost->anchoredPosition = Canvas->ScreenToCanvasPoint(eventData.position);
}

void DragListTest::Drop(platform::GameObject& entry, const platform::PointerEventData& eventData) {
    if (auto* image = entry.GetComponent<platform::Image>()) image->color.a = 1.0f;
    if (Ghost) Ghost->gameObject().SetActive(false);
    const glm::vec2 at = Canvas ? Canvas->ScreenToCanvasPoint(eventData.position) : eventData.position;
    char line[160];
    std::snprintf(line, sizeof line, "drag test: %s dropped at %.0f, %.0f", entry.name.c_str(), at.x, at.y);
    platform::Log::Info(line);
    if (Status) Status->text = std::string(line + 11); // without the "drag test: " prefix
}

void DragListEntry::OnBeginDrag(platform::PointerEventData& eventData) {
    if (!Test) return;
    const glm::vec2 moved = eventData.position - eventData.pressPosition;
    // Signs are ignored, so a downward drag lifts too: (5, -12) lifts, as 12 > 5, while a tie such
    // as (8, 8) scrolls.
    _lifted = std::abs(moved.y) > std::abs(moved.x);
    if (_lifted) Test->Lift(gameObject(), eventData);
    else if (Test->List) Test->List->OnBeginDrag(eventData);
}

void DragListEntry::OnDrag(platform::PointerEventData& eventData) {
    if (!Test) return;
    if (_lifted) Test->Follow(eventData);
    else if (Test->List) Test->List->OnDrag(eventData);
}

void DragListEntry::OnEndDrag(platform::PointerEventData& eventData) {
    if (!Test) return;
    if (_lifted) Test->Drop(gameObject(), eventData);
    else if (Test->List) Test->List->OnEndDrag(eventData);
    _lifted = false;
}

} // namespace Core::DevTools
