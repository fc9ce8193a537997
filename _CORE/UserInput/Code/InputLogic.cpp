#include "_CORE/UserInput/Code/InputLogic.h"

#include "_CORE/UserInput/Code/InputFeature.h"
#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"

namespace CORE::UserInput {

void InputLogic::OnCreate() {
    _feature = Require<InputFeature>();
    // The game scene holds its camera before this logic is created; a feature file
    // loaded on its own (content checks) has none, and then keeps the unit scale.
    _mainCamera = platform::Camera::Main(scene());
    // Read once: a later change of screen width or sensitivity waits for a new logic.
    if (_mainCamera && _feature->settings)
        _joystickSensitivity = _mainCamera->pixelSize().x / _feature->settings->sensitivity;
    _phase.owner = this;
    scene().AddSystem(&_phase);
}

void InputLogic::OnDestroy() { scene().RemoveSystem(&_phase); }

void InputLogic::Step() {
    if (!IsActiveAndEnabled()) return;
    InputData& data = _feature->data;
    const platform::Input& input = scene().input;

    if (data.IsLocked) {
        ResetValues();
        return;
    }

    if (data.isBlockedUI) {
        // Also ends a block whose release fell into the frame of its press: that edge
        // is gone by now, and waiting for the next release would swallow the next press.
        if (input.GetMouseButtonUp(0) || !input.GetMouseButton(0)) data.isBlockedUI = false;
        return;
    }

    if (input.GetMouseButtonDown(0)) {
        // A release and a new press inside one frame (a stall, input while paused): the
        // earlier press ends here, or it would stay on if the new one is on the interface.
        if (data.isPressed) End();
        if (CheckBlockUI()) {
            data.isBlockedUI = true;
            return;
        }
        Begin();
    }
    // A press and release inside one frame still gets its hold step.
    if (input.GetMouseButton(0) || input.GetMouseButtonDown(0)) Hold();
    if (input.GetMouseButtonUp(0)) End();
}

void InputLogic::ResetValues() {
    InputData& data = _feature->data;
    data.mousePosition = glm::vec2(0.0f);
    data.direct = glm::vec2(0.0f);
    data.value = 0.0f;
}

void InputLogic::Begin() {
    _feature->data.isPressed = true;
    _startPoint = scene().input.mousePosition();
}

void InputLogic::Hold() {
    InputData& data = _feature->data;
    const glm::vec2 pointer = scene().input.mousePosition();
    data.mousePosition = pointer;
    _endPoint = pointer;
    // Integrates the motion of the whole press; the excess beyond a full deflection is
    // dropped, so moving back shrinks it at once.
    data.direct += (pointer - _startPoint) / _joystickSensitivity;
    const float length = glm::length(data.direct);
    if (length > 1.0f) data.direct /= length;
    data.value = glm::length(data.direct);
    _startPoint = pointer;
}

void InputLogic::End() {
    _feature->data.isPressed = false;
    ResetValues();
}

bool InputLogic::CheckBlockUI() const {
    platform::PointerEventData eventData;
    // With a mouse and no touches nothing blocks.
    for (const platform::Touch& touch : scene().input.touches()) {
        eventData.position = touch.position;
        if (CheckCanvas(eventData)) return true;
    }
    return false;
}

bool InputLogic::CheckCanvas(const platform::PointerEventData& eventData) const {
    const platform::EventSystem* events = platform::EventSystem::Current(scene());
    if (!events) return false;
    for (const platform::RaycastResult& result : events->RaycastAll(eventData.position))
        if (result.drawn) return true;
    return false;
}

} // namespace CORE::UserInput
