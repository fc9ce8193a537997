#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

// Weak reference to an Object. `if (ref)` is the destroyed-object test: it turns
// false once the target has been destroyed. Dereferencing a dead Ref is a bug.
template <typename T>
class Ref {
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { if (object) _token = object->Token(); }
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : _token(other.TokenPtr()) {}

    T* Get() const {
        if (!_token || !_token->target) return nullptr;
        return static_cast<T*>(_token->target);
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { T* p = Get(); assert(p && "dereferenced a dead Ref"); return p; }
    T& operator*() const { T* p = Get(); assert(p && "dereferenced a dead Ref"); return *p; }

    // Identity: two Refs are equal when they were made from the same object, even
    // after it died (a list can still find and drop its dead entry).
    bool operator==(const Ref& other) const { return _token == other._token; }

    bool IsSet() const { return _token != nullptr; } // set at some time, maybe dead now
    void Reset() { _token.reset(); }
    const std::shared_ptr<LifeToken>& TokenPtr() const { return _token; }

private:
    std::shared_ptr<LifeToken> _token;
};

} // namespace platform
