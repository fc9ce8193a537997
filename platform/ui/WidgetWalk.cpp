/*
 * Walks the widget trees of the root canvases depth first, parent before children, and reports
 * each widget to a callback with its frame, clip and tint. Canvases come in ascending
 * sortingOrder. Frame, clip and tint travel down as arguments, so what one branch changes never
 * reaches its siblings. The visit handed out can then test a screen point against its widget
 * through Hits.
 */
#include "platform/ui/WidgetWalk.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// A widget is drawn when one of its graphics is enabled; it is a ray cast target
// when such a graphic also asks to be.
void NoteGraphics(const GameObject& object, WidgetVisit& visit) {
    // A failed cast arrives here as null and is skipped.
    auto note = [&visit](const auto* graphic) {
        if (!graphic || !graphic->enabled()) return;
        visit.drawn = true;
        visit.raycastTarget = visit.raycastTarget || graphic->raycastTarget;
    };
    for (const auto& c : object.components()) {
        note(dynamic_cast<const Image*>(c.get()));
        note(dynamic_cast<const RawImage*>(c.get()));
        note(dynamic_cast<const Text*>(c.get()));
    }
}

bool IsEmpty(const ScreenRect& rect) { return rect.size().x <= 0.0f || rect.size().y <= 0.0f; }

class Walker {
public:
    // The callback is kept by reference, so it must outlive the walker.
    Walker(ScreenRect screen, const std::function<void(const WidgetVisit&)>& visit) : _screen(screen), _visit(visit) {}

    void Visit(GameObject& object, const WidgetFrame& frame, const std::optional<ScreenRect>& clip, glm::vec4 tint) {
        WidgetVisit visit;
        visit.object = &object;
        visit.frame = frame;
        visit.clip = clip;
        const auto* button = object.GetComponent<Button>();
        visit.tint = button ? tint * button->CurrentTint() : tint;
        // Comes after visit.tint is set: the button's children inherit this factor, while the
        // button itself shows CurrentTint instead.
        if (button) tint *= button->ChildrenTint();
        NoteGraphics(object, visit);
        _visit(visit);

        // The scroll view itself was reported with the outer clip; only its children get the
        // narrowed one, and nested scroll views intersect theirs.
        std::optional<ScreenRect> inner = clip;
        if (const auto* scroll = object.GetComponent<ScrollView>(); scroll && scroll->enabled()) {
            std::optional<ScreenRect> viewport = frame.rect;
            if (scroll->viewport) viewport = WidgetScreenRect(scroll->viewport->gameObject());
            if (viewport) inner = inner ? inner->Intersect(*viewport) : *viewport;
        }
        // Nothing below can be seen or hit.
        if (inner && IsEmpty(inner->Intersect(_screen))) return;
        for (const Transform* child : object.transform().children()) {
            GameObject& c = child->gameObject();
            if (!c.activeSelf()) continue;
            // A disabled nested canvas hides its whole subtree, while a child without a canvas is
            // walked as usual.
            if (const auto* nested = c.GetComponent<Canvas>(); nested && !nested->enabled()) continue;
            Visit(c, ChildFrame(frame, c), inner, tint);
        }
    }

private:
    ScreenRect _screen;
    const std::function<void(const WidgetVisit&)>& _visit;
};

} // namespace

bool WidgetVisit::Hits(glm::vec2 point) const {
    // The point is turned back for the widget's own rectangle but compared as it is with the clip.
    // For a widget tilted edge-on Unturn gives infinity, which no finite rectangle contains.
    return raycastTarget && frame.rect.Contains(frame.Unturn(point)) && (!clip || clip->Contains(point));
}

std::vector<const Canvas*> RootCanvases(const Scene& scene) {
    std::vector<const Canvas*> roots;
    const EventSystem* events = EventSystem::Current(scene);
    // Without an event system there are no roots, so VisitWidgets reports nothing.
    if (!events) return roots;
    for (const Canvas* canvas : events->EnabledCanvases())
        // An inner canvas's widgets are walked as part of the outer canvas's tree.
        if (canvas->IsActiveAndEnabled() && RootCanvasOf(canvas->gameObject()) == canvas) roots.push_back(canvas);
    // Stable, so canvases of equal sortingOrder keep the order EnabledCanvases gave them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

// Each root starts unclipped and with a white tint, which leaves colours unchanged when
// multiplied; the screen rectangle only serves to cut off subtrees.
void VisitWidgets(const Scene& scene, const std::function<void(const WidgetVisit&)>& visit) {
    Walker walker({glm::vec2(0.0f), scene.input.screenSize()}, visit);
    for (const Canvas* canvas : RootCanvases(scene)) walker.Visit(canvas->gameObject(), CanvasFrame(*canvas), std::nullopt, glm::vec4(1.0f));
}

} // namespace platform
