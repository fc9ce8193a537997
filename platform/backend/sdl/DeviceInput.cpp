/*
 * Gathers device events between frames as a list of contacts keyed by source, and turns them into
 * key changes, a primary pointer and touches when Apply runs. The mouse, the fingers and the
 * mirrored second touch share Begin, Move and End. End marks a contact but leaves it in the list,
 * and Apply removes it later, so the end can still be reported. The pointer flags cover the time
 * since the last Apply, which resets them.
 */
#include "platform/backend/sdl/DeviceInput.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace platform::sdl {

DeviceInput::Contact* DeviceInput::Find(std::int64_t source) {
    // Ended contacts are skipped, so a source pressed again before Apply has removed its old
    // contact starts a new one.
    for (Contact& c : _contacts)
        if (c.source == source && !c.ended) return &c;
    return nullptr;
}

void DeviceInput::Begin(std::int64_t source, glm::vec2 position) {
    if (Find(source)) return;
    // Ended contacts still in the list keep their ids taken. A finger that lifts and lands again
    // within one frame therefore goes from id 0 to id 1, and the two touches stay distinct.
    int id = 0;
    while (std::any_of(_contacts.begin(), _contacts.end(), [id](const Contact& c) { return c.id == id; })) ++id;
    _contacts.push_back(Contact{source, id, position, position, true, false});
    // The first contact to press while the pointer is free becomes its holder. The mirror is shut
    // out because it is derived from the mouse, and would otherwise drag the pointer to the
    // opposite side.
    if (!_pointerSource && source != kMirror) {
        _pointerSource = source;
        _pointer = position;
        _pressed = true;
    }
}

void DeviceInput::Move(std::int64_t source, glm::vec2 position) {
    Contact* c = Find(source);
    if (!c) return;
    c->position = position;
    if (_pointerSource == source) {
        _pointer = position;
        _pointerMoved = true;
    }
}

void DeviceInput::End(std::int64_t source, glm::vec2 position) {
    Contact* c = Find(source);
    if (!c) return;
    c->position = position;
    c->ended = true;
    if (_pointerSource == source) {
        _pointer = position;
        _released = true;
        _pointerSource.reset();
    }
}

void DeviceInput::MouseButton(bool down, glm::vec2 position) {
    _mouse = position;
    if (down) Begin(kMouse, position);
    else End(kMouse, position);
    UpdateMirror();
}

void DeviceInput::MouseMove(glm::vec2 position) {
    _mouse = position;
    if (!_pointerSource) {
        _pointer = position; // hovering
        _pointerMoved = true;
    }
    Move(kMouse, position);
    UpdateMirror();
}

void DeviceInput::FingerDown(std::int64_t finger, glm::vec2 position) { Begin(finger, position); }
void DeviceInput::FingerMove(std::int64_t finger, glm::vec2 position) { Move(finger, position); }
void DeviceInput::FingerUp(std::int64_t finger, glm::vec2 position) { End(finger, position); }

void DeviceInput::SetPinch(bool held, glm::vec2 screenSize) {
    _pinch = held;
    _screen = screenSize;
    UpdateMirror();
}

void DeviceInput::Wheel(float notches) { _wheel += notches; }

void DeviceInput::AddWheelTouches(std::vector<Touch>& touches) {
    if (_wheel != 0.0f) {
        // The fingers are placed where the move ends, with the move as their delta. One notch up
        // with the mouse at x = 500 puts them at 380 and 620 with deltas of -20 and 20, so the gap
        // grows from 200 to 240.
        const glm::vec2 half(kWheelGap * 0.5f, 0.0f), move(_wheel * kWheelSpread * 0.5f, 0.0f);
        _wheelFingers = {_mouse - half - move, _mouse + half + move};
        touches.push_back(Touch{0, _wheelFingers[0], -move, TouchPhase::Moved});
        touches.push_back(Touch{1, _wheelFingers[1], move, TouchPhase::Moved});
    } else if (!_wheelFingers.empty()) {
        for (int i = 0; i < 2; ++i) touches.push_back(Touch{i, _wheelFingers[i], glm::vec2(0.0f), TouchPhase::Ended});
        _wheelFingers.clear();
    }
    _wheel = 0.0f;
}

void DeviceInput::UpdateMirror() {
    // Reflects the mouse through the screen's centre: on an 800 by 600 screen, (100, 200) becomes
    // (700, 400). Callers update _mouse, _pinch and the mouse contact first, since the mirror
    // begins, moves or ends according to them.
    const glm::vec2 mirrored = _screen - _mouse;
    const bool wanted = _pinch && Find(kMouse);
    if (wanted && !Find(kMirror)) Begin(kMirror, mirrored);
    else if (wanted) Move(kMirror, mirrored);
    else if (Find(kMirror)) End(kMirror, mirrored);
}

void DeviceInput::Apply(Input& input, bool pointerFree) {
    for (const KeyEvent& key : _keys) {
        if (key.down) input.PressKey(key.name);
        else input.ReleaseKey(key.name);
    }
    _keys.clear();

    if (pointerFree) {
        // A click that starts and ends between two calls arrives with held false but pressed and
        // released both true, so it is not lost.
        if (_pointerMoved || _pressed || _released) input.SetPointer(_pointer, _pointerSource.has_value(), _pressed, _released);
        std::vector<Touch> touches;
        if (!_contacts.empty()) {
            for (const Contact& c : _contacts) {
                Touch t;
                t.fingerId = c.id;
                t.position = c.position;
                t.deltaPosition = c.began ? glm::vec2(0.0f) : c.position - c.reported;
                // A touch that began and ended between two frames is reported as begun
                // now and ended in the next frame, so no frame misses the press.
                t.phase = c.began ? TouchPhase::Began
                        : c.ended ? TouchPhase::Ended
                        : t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved
                                                             : TouchPhase::Stationary;
                touches.push_back(t);
            }
            std::sort(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
        } else {
            AddWheelTouches(touches);
        }
        if (!touches.empty()) input.SetTouches(std::move(touches));
    }
    if (!pointerFree || !_contacts.empty()) {
        _wheel = 0.0f; // a wheel turned while fingers are down does not pinch
        _wheelFingers.clear();
    }
    // Must run before began is cleared below: a contact that both began and ended since the last
    // Apply survives this pass, and the next one can report its end and drop it.
    std::erase_if(_contacts, [](const Contact& c) { return c.ended && !c.began; });
    for (Contact& c : _contacts) {
        c.began = false;
        c.reported = c.position;
    }
    _pointerMoved = _pressed = _released = false;
}

} // namespace platform::sdl
