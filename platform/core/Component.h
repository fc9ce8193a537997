#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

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
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), _enabled(other._enabled), _contentSource(other._contentSource) {}
    ~Component() override = default;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value); // calls OnEnable / OnDisable on a change
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    bool IsActiveAndEnabled() const;

    // Where content declared it ("scene/StoreFeature.json: /components/1"), for
    // messages about it; empty for components made in code.
    const std::string& contentSource() const { return _contentSource; }
    void SetContentSource(std::string source) { _contentSource = std::move(source); }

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
    virtual void MapCopiedParts(const Component& /*original*/, std::unordered_map<const Object*, Object*>& /*table*/) {}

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
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    std::string _contentSource;
    bool _started = false;
    bool _created = false;
    bool _wasActive = false; // last active-and-enabled state the scene told it about
    std::uint64_t _order = 0; // creation order in the scene
};

} // namespace platform
