/*
 * Provides a callable wrapper that hides the held type behind a table of four functions. Emplace
 * puts the callable in _storage, or a pointer to it when it does not qualify for in-place storage,
 * and points _ops at the table for its type. Calls, copies, moves and destruction then go through
 * _ops. A null _ops means empty, and _storage has no meaning then.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <typename Signature, std::size_t Capacity = 48> class InlineFunction;

// A copyable callable like std::function, but one whose callable of up to `Capacity`
// bytes lives inside it: setting a completion callback that captures a few handles
// allocates nothing (std::function keeps only 16 trivially copyable bytes in place).
// A larger callable still works; it goes to the heap.
template <typename R, typename... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // The first condition keeps copies and moves of an InlineFunction out of this constructor,
    // which would otherwise wrap one inside another.
    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InlineFunction(F&& f) {
        Emplace<std::decay_t<F>>(std::forward<F>(f));
    }
    InlineFunction(const InlineFunction& other) { CopyFrom(other); }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(const InlineFunction& other) {
        // Without this test, Reset would destroy the callable before it is copied from itself.
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    // Must not be called while empty: _ops is followed without a test.
    R operator()(Args... args) const { return _ops->call(_storage, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(const void* storage, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept; // leaves `from` destroyed
        void (*destroy)(void* storage) noexcept;
    };

    // The move must not throw because Ops::move is noexcept. With a Capacity of 48, a lambda
    // holding three 16-byte handles fits exactly, while one of 56 bytes goes to the heap.
    template <typename F> static constexpr bool kInline =
        sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    template <typename F> static F& Held(void* storage) {
        if constexpr (kInline<F>) return *std::launder(static_cast<F*>(storage));
        else return **static_cast<F**>(storage);
    }
    template <typename F> static const F& Held(const void* storage) { return Held<F>(const_cast<void*>(storage)); }

    template <typename F> static constexpr Ops kOps{
        [](const void* s, Args&&... args) -> R { return const_cast<F&>(Held<F>(s))(std::forward<Args>(args)...); },
        [](void* to, const void* from) {
            if constexpr (kInline<F>) ::new (to) F(Held<F>(from));
            else *static_cast<F**>(to) = new F(Held<F>(from));
        },
        [](void* to, void* from) noexcept {
            // An in-place callable is moved and its source destroyed; a heap one only changes
            // owner by its pointer, so nothing is allocated.
            if constexpr (kInline<F>) {
                ::new (to) F(std::move(Held<F>(from)));
                Held<F>(from).~F();
            } else {
                *static_cast<F**>(to) = *static_cast<F**>(from);
            }
        },
        [](void* s) noexcept {
            if constexpr (kInline<F>) Held<F>(s).~F();
            else delete *static_cast<F**>(s);
        }};

    template <typename F, typename Arg> void Emplace(Arg&& f) {
        if constexpr (kInline<F>) ::new (static_cast<void*>(_storage)) F(std::forward<Arg>(f));
        else *reinterpret_cast<F**>(_storage) = new F(std::forward<Arg>(f));
        _ops = &kOps<F>;
    }
    void CopyFrom(const InlineFunction& other) {
        if (!other._ops) return;
        other._ops->copy(_storage, other._storage);
        // Set only after the copy has succeeded: if copying throws during an assignment, this
        // object stays empty.
        _ops = other._ops;
    }
    void MoveFrom(InlineFunction& other) noexcept {
        if (!other._ops) return;
        other._ops->move(_storage, other._storage);
        // The source has nothing left to destroy, so its _ops is cleared to keep its destructor
        // from doing so again.
        _ops = std::exchange(other._ops, nullptr);
    }
    void Reset() noexcept {
        // _ops is cleared before destroy runs, so a callable whose destructor gets back here finds
        // the function already empty.
        if (_ops) std::exchange(_ops, nullptr)->destroy(_storage);
    }

    // Never smaller than a pointer, which the heap case needs: a Capacity of 4 gives 8 bytes where
    // pointers have 8. It is mutable because a call through a const InlineFunction may change the
    // callable's own state.
    alignas(std::max_align_t) mutable unsigned char _storage[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
    const Ops* _ops = nullptr;
};

} // namespace platform
