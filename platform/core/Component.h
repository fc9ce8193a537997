#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/RemapTable.h"

namespace platform {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;
struct TypeInfo;
class Routine;

// A behaviour or data block attached to one GameObject.
//
// Lifecycle, in the order the scene calls it (every callback is empty by default):
//   OnCreate    once, when the object enters the scene, after every component of the
//               loaded or instantiated tree exists and its references are resolved,
//               and before any OnStart;
//   OnEnable    right after OnCreate, and later whenever the component becomes active
//               and enabled again;
//   OnStart     once, at the start phase of the first frame in which it is active and
//               enabled;
//   OnFixedUpdate / OnUpdate / OnLateUpdate   every physics step / frame / after frame,
//               while active and enabled;
//   OnDisable   when it stops being active and enabled, and before OnDestroy;
//   OnDestroy   once, when the deferred destroy is carried out.
// Application events (pause, focus, quit) reach every live component, active or not.
//
// The scene visits a component in the fixed update, update and late update phases only
// if its type overrides that callback (see FramePhasesOf), so the many components that
// leave a phase alone cost that phase nothing. Make components with MakeComponent<T>
// (AddComponent and content do) to be left out of the phases they do not use; one made
// any other way is visited in all three, which is correct, only slower.
class Component : public Object {
public:
    // Bits of the frame phases a component takes part in.
    static constexpr std::uint8_t kFixedUpdatePhase = 1;
    static constexpr std::uint8_t kUpdatePhase = 2;
    static constexpr std::uint8_t kLateUpdatePhase = 4;
    static constexpr std::uint8_t kEveryPhase = kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase;

    Component() = default;
    Component(const Component& other)
        : Object(other), _enabled(other._enabled), _contentSource(other._contentSource), _phases(other._phases) {}
    ~Component() override = default;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value); // calls OnEnable / OnDisable on a change
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    bool IsActiveAndEnabled() const;
    // The phases the scene visits this component in (k...Phase bits).
    std::uint8_t framePhases() const { return _phases; }

    // Where content declared it ("scene/StoreFeature.json: /components/1"), for
    // messages about it; empty for components made in code.
    const std::string& contentSource() const;
    void SetContentSource(std::string source);

    // Implemented by REFLECT in every concrete component.
    virtual const TypeInfo& GetTypeInfo() const = 0;

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Called on a fresh copy during Instantiate: a component that owns referable
    // parts (a renderer's materials) maps the original's parts to its own.
    virtual void MapCopiedParts(const Component& /*original*/, RemapTable& /*table*/) {}

    // Scene shortcuts, so logics read like their algorithms.
    // Defined here, not beside Scene, so that every file that sees a component can use
    // them: a template defined in a header some file does not include links in an
    // unoptimised build (another file's copy is kept) and fails in an optimised one.
    template <typename T> T* FindObjectOfType() const { return static_cast<T*>(FindOfType(std::type_index(typeid(T)))); }
    // The single live instance of a feature this component cannot work without; for
    // OnCreate and OnStart. A missing one stops the start in every build type: the
    // scene keeps one error naming T and this component's type, runs nothing more,
    // and the run ends with exit code 2. FindObjectOfType stays for what may be absent.
    template <typename T> T* Require() const {
        if (T* found = FindObjectOfType<T>()) return found;
        FailRequire(T::TypeName);
    }
    template <typename T> T* GetComponent() const;
    void StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    [[noreturn]] void FailRequire(std::string_view type) const;
    Component* FindOfType(std::type_index type) const;

    friend class GameObject;
    friend class Scene;
    template <typename T, typename... Args> friend std::unique_ptr<T> MakeComponent(Args&&... args);
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    // Shared by a component and its copies: a room's thousand copies of a piece need
    // no thousand copies of where the piece was declared. Null for none.
    std::shared_ptr<const std::string> _contentSource;
    bool _started = false;
    bool _created = false;
    bool _wasActive = false; // last active-and-enabled state the scene told it about
    std::uint64_t _order = 0; // creation order in the scene
    // Where it waits in the scene's start queue (lower starts first), and whether it
    // waits disabled outside that queue until it is enabled (Scene::RunStarts).
    std::int64_t _startKey = 0;
    bool _parked = false;
    std::uint8_t _phases = kEveryPhase;
};

// The frame phases whose callback T overrides, found from the type alone: naming a
// callback T leaves alone names Component's own.
template <typename T> constexpr std::uint8_t FramePhasesOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using Untouched = void (Component::*)();
    std::uint8_t phases = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), Untouched>) phases |= Component::kFixedUpdatePhase;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), Untouched>) phases |= Component::kUpdatePhase;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), Untouched>) phases |= Component::kLateUpdatePhase;
    return phases;
}

// A new component of type T that the scene visits only in the phases T uses.
template <typename T, typename... Args> std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_phases = FramePhasesOf<T>();
    return component;
}

} // namespace platform
