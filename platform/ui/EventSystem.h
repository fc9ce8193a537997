#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Slot.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Canvas;
class GameObject;
class Scene;

// One widget under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr; // valid while the frame lasts
    bool drawn = false;               // has an enabled graphic: a drawn interface element
};

// The interface's input: ray casts through the widgets of every enabled canvas and
// the primary pointer's events to widget handlers (EventHandlers.h). Made by the
// first canvas that is enabled (scene.System<EventSystem>()); runs in the input phase
// of the frame, before any start or update, so logics see this frame's clicks.
//
// A press goes to the handlers of the widget hit on top (or of its parents); its
// release, click and drags stay with the targets found at the press (see
// ProcessInput). A press that begins on no widget belongs to the world and sends
// nothing. Touches are the same finger as the primary pointer, so only it is read.
class EventSystem final : public SceneSystem {
public:
    static constexpr float kDragThreshold = 10.0f; // pixels from the press before a drag begins

    explicit EventSystem(Scene& scene) : _scene(scene) {}

    // Every click a button takes (interactable, active), before its own listeners: one
    // place for the interface's click sound, whichever button it is.
    Slot<> onButtonClick;

    // Null until a canvas has been enabled in the scene.
    static EventSystem* Current(const Scene& scene);

    // Every widget of the walk (WidgetWalk.h) whose graphic (Image, RawImage or Text:
    // enabled, raycastTarget set) contains the point, topmost first: later in draw
    // order is on top. It is the walk the window draws with, so only what is drawn
    // there can be hit; widgets without such a graphic never block.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
    // Whether a drawn interface element lies under the point.
    bool IsPointerOverUi(glm::vec2 screenPoint) const;
    // Whether `object` is held down: a press began on it (or on a widget inside it),
    // the pointer is still over it and no drag has begun. What a button shows pressed.
    bool IsPressing(const GameObject& object) const;

    void ProcessInput() override;

    // Enabled canvases, in the order they were enabled.
    std::vector<const Canvas*> EnabledCanvases() const;
    // Called by canvases as they are enabled and disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    // The press in progress. Each event has its target found once, at the press, from
    // the object hit then. Objects are held weakly: one destroyed mid-press just stops
    // receiving.
    struct Press {
        bool active = false;
        bool onUi = false;                // it began on a widget
        bool clickable = false;           // no drag has begun since the press
        Ref<GameObject> pressed;          // the widget hit at the press
        Ref<GameObject> upTarget;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;       // gets begin-drag, drag and end-drag
        std::vector<Ref<GameObject>> hovered; // the object under the pointer and its parents
    };

    void PointerDown(GameObject* under);
    void UpdateHover(GameObject* under);
    void ProcessDrag();
    void PointerUp(GameObject* under);
    GameObject* TopmostAt(glm::vec2 screenPoint) const;

    Scene& _scene;
    std::vector<Ref<Canvas>> _canvases; // enabled canvases, in the order they were enabled
    PointerEventData _data;
    Press _press;
};

} // namespace platform
