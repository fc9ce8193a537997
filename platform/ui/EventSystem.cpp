#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/WidgetWalk.h"

namespace platform {
namespace {

GameObject* ParentOf(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

// The first active, enabled component on `object` implementing handler I.
template <typename I>
I* HandlerOn(GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* handler = dynamic_cast<I*>(c.get()); handler && c->IsActiveAndEnabled()) return handler;
    return nullptr;
}

// The object itself or its nearest parent that has a handler I.
template <typename I>
GameObject* HandlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = ParentOf(*o))
        if (HandlerOn<I>(o)) return o;
    return nullptr;
}

// Handlers get a copy, so one cannot change what the next one is told.
template <typename I>
void Send(GameObject* object, void (I::*method)(PointerEventData&), const PointerEventData& data) {
    if (I* handler = HandlerOn<I>(object)) {
        PointerEventData copy = data;
        (handler->*method)(copy);
    }
}

} // namespace

EventSystem* EventSystem::Current(const Scene& scene) { return scene.FindSystem<EventSystem>(); }

void EventSystem::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), Ref<Canvas>(&canvas)) == _canvases.end())
        _canvases.push_back(Ref<Canvas>(&canvas));
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&canvas](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

// ---------------------------------------------------------------------------------
// Ray cast
// ---------------------------------------------------------------------------------
std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    std::vector<RaycastResult> hits; // in draw order
    const ScreenRect screen{glm::vec2(0.0f), _scene.input.screenSize()};
    if (!screen.Contains(screenPoint)) return hits;
    VisitWidgets(_scene, [&](const WidgetVisit& widget) {
        if (widget.Hits(screenPoint)) hits.push_back({widget.object, widget.drawn});
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<const Canvas*> EventSystem::EnabledCanvases() const {
    std::vector<const Canvas*> out;
    for (const Ref<Canvas>& ref : _canvases)
        if (const Canvas* canvas = ref.Get()) out.push_back(canvas);
    return out;
}

bool EventSystem::IsPointerOverUi(glm::vec2 screenPoint) const {
    const auto hits = RaycastAll(screenPoint);
    return std::any_of(hits.begin(), hits.end(), [](const RaycastResult& r) { return r.drawn; });
}

bool EventSystem::IsPressing(const GameObject& object) const {
    if (!_press.active || !_press.onUi || !_press.clickable || !_press.pressed) return false;
    const bool pressedInside = [&] {
        for (const GameObject* o = _press.pressed.Get(); o; o = ParentOf(*o))
            if (o == &object) return true;
        return false;
    }();
    const bool stillOver = std::any_of(_press.hovered.begin(), _press.hovered.end(),
                                       [&object](const Ref<GameObject>& o) { return o.Get() == &object; });
    return pressedInside && stillOver;
}

GameObject* EventSystem::TopmostAt(glm::vec2 screenPoint) const {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// ---------------------------------------------------------------------------------
// Pointer dispatch
// ---------------------------------------------------------------------------------
// Per frame: a press picks its targets; while held, the pointer's exits are tracked
// and a drag begins once it is kDragThreshold pixels from the press; at the release
// come up, click (released over the same click handler, no drag), end-drag, and exit.
void EventSystem::ProcessInput() {
    const Input& input = _scene.input;
    const glm::vec2 position = input.mousePosition();
    _data.delta = position - _data.position;
    _data.position = position;

    const bool down = input.GetMouseButtonDown(0);
    if (!down && !_press.active) return;
    GameObject* under = TopmostAt(position);
    if (down) {
        if (_press.active) PointerUp(under); // a missed release: one press never overlaps another
        PointerDown(under);
    }
    if (_press.onUi) UpdateHover(under);
    ProcessDrag();
    if (input.GetMouseButtonUp(0)) PointerUp(under);
}

void EventSystem::PointerDown(GameObject* under) {
    _press = Press{};
    _press.active = true;
    _press.clickable = true;
    _data.pressPosition = _data.position;
    _data.delta = glm::vec2(0.0f);
    _data.dragging = false;
    _data.pointerId = 0;
    // A press on no widget belongs to the world (camera, room drags): nothing here.
    if (!under) return;
    _press.onUi = true;
    _press.pressed = under;
    _press.upTarget = HandlerObject<IPointerUpHandler>(under);
    _press.clickTarget = HandlerObject<IPointerClickHandler>(under);
    _press.dragTarget = HandlerObject<IDragHandler>(under);
    Send(HandlerObject<IPointerDownHandler>(under), &IPointerDownHandler::OnPointerDown, _data);
}

void EventSystem::UpdateHover(GameObject* under) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = under; o; o = ParentOf(*o)) chain.push_back(o);
    for (const Ref<GameObject>& old : _press.hovered)
        if (std::find(chain.begin(), chain.end(), old) == chain.end())
            Send(old.Get(), &IPointerExitHandler::OnPointerExit, _data);
    _press.hovered = std::move(chain);
}

void EventSystem::ProcessDrag() {
    GameObject* target = _press.dragTarget.Get();
    if (!target) return;
    if (!_data.dragging) {
        if (glm::distance(_data.position, _data.pressPosition) < kDragThreshold) return;
        _data.dragging = true;
        _press.clickable = false;
        // The press has turned into a drag of another object: the pressed one lets go.
        if (_press.upTarget && _press.upTarget != _press.dragTarget) {
            Send(_press.upTarget.Get(), &IPointerUpHandler::OnPointerUp, _data);
            _press.upTarget.Reset();
        }
        Send(target, &IBeginDragHandler::OnBeginDrag, _data);
    }
    if (_data.delta != glm::vec2(0.0f)) Send(target, &IDragHandler::OnDrag, _data);
}

void EventSystem::PointerUp(GameObject* under) {
    const Press press = std::move(_press);
    _press = Press{};
    Send(press.upTarget.Get(), &IPointerUpHandler::OnPointerUp, _data);
    if (press.clickable && press.clickTarget && HandlerObject<IPointerClickHandler>(under) == press.clickTarget.Get())
        Send(press.clickTarget.Get(), &IPointerClickHandler::OnPointerClick, _data);
    if (_data.dragging) Send(press.dragTarget.Get(), &IEndDragHandler::OnEndDrag, _data);
    // The finger is lifted: it leaves whatever it was over.
    for (const Ref<GameObject>& left : press.hovered) Send(left.Get(), &IPointerExitHandler::OnPointerExit, _data);
    _data.dragging = false;
}

} // namespace platform
