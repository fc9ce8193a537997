#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// A public multicast callback field. Handlers run synchronously, in the order they
// were added, over a snapshot: a handler may add or remove handlers (or invoke other
// slots) without disturbing the walk in progress. Invoking an empty slot does nothing.
//
// An owner that is an Object (a logic, any component) is watched: once it has been
// destroyed its handlers are skipped, and dropped after that invoke, so a slot never
// calls through a dangling owner.
template <typename... Args>
class Slot {
public:
    // Registers `method` of `owner`. The same method of the same owner may be added
    // more than once; Remove takes one registration away at a time.
    template <typename Owner, typename Method>
        requires std::is_member_function_pointer_v<Method>
    void Add(Owner* owner, Method method) {
        _handlers.push_back(std::make_shared<const Handler>(Handler{
            owner, KeyOf(method), LifeOf(owner), [owner, method](Args... args) { (owner->*method)(args...); }}));
    }

    // Removes the first registration of `method` of `owner`; nothing if absent.
    template <typename Owner, typename Method>
        requires std::is_member_function_pointer_v<Method>
    void Remove(Owner* owner, Method method) {
        RemoveKey(owner, KeyOf(method));
    }

    // A lambda registered with a token of the caller's choice (any address it owns).
    // A token that is an Object is watched like an owner.
    void Add(const void* token, std::function<void(Args...)> fn) {
        _handlers.push_back(std::make_shared<const Handler>(Handler{token, std::string{}, {}, std::move(fn)}));
    }
    template <typename Owner>
        requires std::is_base_of_v<Object, Owner>
    void Add(const Owner* owner, std::function<void(Args...)> fn) {
        _handlers.push_back(std::make_shared<const Handler>(Handler{owner, std::string{}, LifeOf(owner), std::move(fn)}));
    }
    void Remove(const void* token) { RemoveKey(token, std::string{}); }

    void Invoke(Args... args) const {
        if (_handlers.empty()) return;
        // The snapshot shares the handlers, which never change once added; a short list
        // is held on the stack, so an invoke allocates nothing.
        const std::size_t count = _handlers.size();
        std::array<HandlerPtr, kInlineSnapshot> inlined;
        std::vector<HandlerPtr> spilled;
        HandlerPtr* snapshot = inlined.data();
        if (count > kInlineSnapshot) {
            spilled.assign(_handlers.begin(), _handlers.end());
            snapshot = spilled.data();
        } else {
            std::copy(_handlers.begin(), _handlers.end(), inlined.begin());
        }
        bool sawDead = false;
        for (std::size_t i = 0; i < count; ++i) {
            const Handler& h = *snapshot[i];
            // Checked at call time: an earlier handler's work may have ended the owner.
            if (h.OwnerGone()) {
                sawDead = true;
                continue;
            }
            h.fn(args...);
        }
        if (sawDead) std::erase_if(_handlers, [](const HandlerPtr& h) { return h->OwnerGone(); });
    }

    bool IsEmpty() const { return _handlers.empty(); }
    std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

private:
    struct Handler {
        const void* owner;
        std::string method; // bytes of the member pointer; empty for token lambdas
        std::shared_ptr<LifeToken> life; // the owner's, when it is an Object; else null
        std::function<void(Args...)> fn;

        bool OwnerGone() const { return life && !life->target; }
    };
    using HandlerPtr = std::shared_ptr<const Handler>;
    static constexpr std::size_t kInlineSnapshot = 8;

    template <typename Owner>
    static std::shared_ptr<LifeToken> LifeOf(const Owner* owner) {
        if constexpr (std::is_base_of_v<Object, Owner>) return owner ? owner->Token() : nullptr;
        else return nullptr;
    }

    template <typename Method>
    static std::string KeyOf(Method method) {
        std::string key(sizeof(Method), '\0');
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    void RemoveKey(const void* owner, const std::string& method) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if ((*it)->owner == owner && (*it)->method == method) {
                _handlers.erase(it);
                return;
            }
        }
    }

    // Mutable: an invoke drops the handlers of owners it found gone.
    mutable std::vector<HandlerPtr> _handlers;
};

// Slots of an events record are never empty: they start holding one handler that
// does nothing, so invokers need not check.
template <typename... Args>
Slot<Args...> NeverEmptySlot() {
    Slot<Args...> slot;
    slot.Add(static_cast<const void*>(nullptr), [](Args...) {});
    return slot;
}

} // namespace platform
