#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

// A public multicast callback field. Handlers run synchronously, in the order they
// were added, over a snapshot: a handler may add or remove handlers (or invoke other
// slots) without disturbing the walk in progress. Invoking an empty slot does nothing.
template <typename... Args>
class Slot {
public:
    // Registers `method` of `owner`. The same method of the same owner may be added
    // more than once; Remove takes one registration away at a time.
    template <typename Owner, typename Method>
        requires std::is_member_function_pointer_v<Method>
    void Add(Owner* owner, Method method) {
        _handlers.push_back(Handler{owner, KeyOf(method),
                                    [owner, method](Args... args) { (owner->*method)(args...); }});
    }

    // Removes the first registration of `method` of `owner`; nothing if absent.
    template <typename Owner, typename Method>
        requires std::is_member_function_pointer_v<Method>
    void Remove(Owner* owner, Method method) {
        RemoveKey(owner, KeyOf(method));
    }

    // A lambda registered with a token of the caller's choice (any address it owns).
    void Add(const void* token, std::function<void(Args...)> fn) {
        _handlers.push_back(Handler{token, std::string{}, std::move(fn)});
    }
    void Remove(const void* token) { RemoveKey(token, std::string{}); }

    void Invoke(Args... args) const {
        if (_handlers.empty()) return;
        const std::vector<Handler> snapshot = _handlers;
        for (const Handler& h : snapshot) h.fn(args...);
    }

    bool IsEmpty() const { return _handlers.empty(); }
    std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

private:
    struct Handler {
        const void* owner;
        std::string method; // bytes of the member pointer; empty for token lambdas
        std::function<void(Args...)> fn;
    };

    template <typename Method>
    static std::string KeyOf(Method method) {
        std::string key(sizeof(Method), '\0');
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    void RemoveKey(const void* owner, const std::string& method) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if (it->owner == owner && it->method == method) {
                _handlers.erase(it);
                return;
            }
        }
    }

    std::vector<Handler> _handlers;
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
