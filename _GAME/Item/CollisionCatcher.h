#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/Slot.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace GAME::Item {

// Turns the platform's trigger and collision callbacks of this object's collider
// into slots, so a logic can listen to an item it does not own for just the span
// of one drag. Does nothing else.
class CollisionCatcher final : public platform::Component {
public:
    platform::Slot<platform::Ref<platform::Collider>> OnTriggerEnterEvent; // the other collider
    platform::Slot<platform::Ref<platform::Collider>> OnTriggerExitEvent;
    platform::Slot<platform::Ref<platform::Collider>> OnTriggerStayEvent;  // every physics step of the overlap
    platform::Slot<const platform::Collision&> OnCollisionEnterEvent;
    platform::Slot<const platform::Collision&> OnCollisionExitEvent;

    REFLECT(CollisionCatcher, OnTriggerEnterEvent, OnTriggerExitEvent, OnTriggerStayEvent, OnCollisionEnterEvent,
            OnCollisionExitEvent)

    void OnTriggerEnter(platform::Collider& other) override {
        if (!OnTriggerEnterEvent.IsEmpty()) OnTriggerEnterEvent.Invoke(platform::Ref<platform::Collider>(&other));
    }
    void OnTriggerStay(platform::Collider& other) override {
        if (!OnTriggerStayEvent.IsEmpty()) OnTriggerStayEvent.Invoke(platform::Ref<platform::Collider>(&other));
    }
    void OnTriggerExit(platform::Collider& other) override {
        if (!OnTriggerExitEvent.IsEmpty()) OnTriggerExitEvent.Invoke(platform::Ref<platform::Collider>(&other));
    }
    void OnCollisionEnter(const platform::Collision& collision) override {
        if (!OnCollisionEnterEvent.IsEmpty()) OnCollisionEnterEvent.Invoke(collision);
    }
    void OnCollisionExit(const platform::Collision& collision) override {
        if (!OnCollisionExitEvent.IsEmpty()) OnCollisionExitEvent.Invoke(collision);
    }
};

} // namespace GAME::Item
