#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RemapTable.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenRunner.h"

namespace platform {

// A tree of objects kept outside the scene: loaded from content, never started or
// updated, copied into the scene by Instantiate.
struct Template {
    std::string source; // content file it came from
    std::vector<std::unique_ptr<GameObject>> objects; // root first
    GameObject* root() const { return objects.empty() ? nullptr : objects.front().get(); }
};

// Owns every live object and runs the frame.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Time time;
    Random random;
    Input input;
    TweenRunner tweens;
    RoutineRunner routines{&time.frameCount, &time.time};

    // --- the frame -------------------------------------------------------------
    void Tick(float dt);

    // --- building ---------------------------------------------------------------
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // Takes the objects of a loaded tree (root first) into the scene; they are
    // created together, so their OnCreate sees every reference resolved.
    GameObject* Adopt(std::vector<std::unique_ptr<GameObject>> objects);
    // Deep-copies a template tree under `parent`; references inside the tree are
    // remapped to the copy, references outside it are kept.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    template <typename T> T* Instantiate(const Ref<T>& original, Transform* parent = nullptr) {
        GameObject* copy = Instantiate(original->gameObject(), parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    // Deferred: the object stays alive, findable and usable until the end of the
    // frame (or until `delay` seconds have passed).
    void Destroy(GameObject* object, float delay = 0.0f);

    // --- lookup -----------------------------------------------------------------
    // The single live, active instance of T (a registry by type, not a walk).
    template <typename T> T* FindObjectOfType() const {
        return static_cast<T*>(FindComponentOfType(std::type_index(typeid(T))));
    }
    Component* FindComponentOfType(std::type_index type) const;
    GameObject* Find(const std::string& name) const;  // first active object of that name
    GameObject* FindByPath(const std::string& path) const; // "Level 1/Trash 1"
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const; // creation order
    std::vector<GameObject*> Objects() const; // live objects in creation order
    std::vector<GameObject*> RootObjects() const;

    // --- application events (from the backend, between frames) -------------------
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // --- systems and options ------------------------------------------------------
    // The scene's own instance of a system type, made on first use (physics, audio).
    template <typename T> T& System() {
        auto it = _ownedSystems.find(std::type_index(typeid(T)));
        if (it == _ownedSystems.end()) {
            auto made = std::make_unique<T>(*this);
            T* raw = made.get();
            _ownedSystems.emplace(std::type_index(typeid(T)), std::move(made));
            AddSystem(raw);
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }
    template <typename T> T* FindSystem() const {
        auto it = _ownedSystems.find(std::type_index(typeid(T)));
        return it == _ownedSystems.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void AddSystem(SceneSystem* system) { _systems.push_back(system); }
    void RemoveSystem(SceneSystem* system);
    // Visit components in a shuffled order inside each phase; start-up must not care.
    void ShuffleVisitOrder(std::uint64_t seed) { _shuffle = seed; }

    // --- a start that failed --------------------------------------------------------
    // The first Require that found nothing, as one line; empty while all is well. From
    // then on the scene enables, starts and runs nothing, and the backend ends the run.
    const std::string& startError() const { return _startError; }

    // Used by GameObject and Component; not for game code.
    void RegisterComponent(Component& component);
    void RefreshActivation(GameObject& root);
    void RefreshActivation(Component& component);
    void Reparented(GameObject& root); // its activity in the hierarchy may have changed

private:
    // Wall clock of the frame-rate reading (Time::realDeltaTime, Time::logicRealTime).
    std::optional<std::chrono::steady_clock::time_point> _lastTickBegun;
    double _lastLogicSeconds = 0.0;

    // Visits the started, active and enabled components of one phase list.
    template <typename Fn> void ForEachActive(const std::vector<Component*>& phaseList, std::uint8_t phase, Fn&& fn);
    // Visits the systems there were when the walk began; one removed meanwhile is skipped.
    template <typename Fn> void ForEachSystem(Fn&& fn);
    // Runs a creation or start callback; a failed Require inside it stops the start.
    template <typename Fn> void Guarded(Fn&& callback);
    void RunStarts();
    void RunPhysics();
    void CarryOutDestroys();
    void Remove(GameObject& object);
    void CreateAll(std::vector<Component*> createdInOrder);
    // CreateAll's list, empty, with the room of the largest one made so far (one made
    // while another is being created starts without it).
    std::vector<Component*> TakeCreatedList();
    void KeepCreatedList(std::vector<Component*>& list);
    static void CountTree(const GameObject& original, std::size_t& objects, std::size_t& components);
    // Copies `src` and its subtree into the scene, enlisted but not yet created.
    GameObject* CopyTree(const GameObject& src, Transform* newParent, std::vector<Component*>& created);
    std::vector<Component*>& ListOfType(const std::type_info& type);
    void Enlist(Component& component);
    void Park(Component& component);
    void Unpark(Component& component);
    void SweepDead();
    std::vector<Component*> VisitOrder();

    std::vector<std::unique_ptr<GameObject>> _objects; // every live object, creation order
    std::vector<Component*> _components;               // creation order
    // The components whose type overrides each phase's callback, creation order. They
    // only grow while the frame runs (new ones are not started yet, so no walk visits
    // them); dead entries leave at the end of the frame.
    std::vector<Component*> _fixedUpdates;
    std::vector<Component*> _updates;
    std::vector<Component*> _lateUpdates;
    // The start queue, in start-key order. Each start phase puts the ones made during it
    // first and the ones that cannot start yet after them, in the order they had; the
    // ones made later in the frame go last. Keys keep that order for every entry, so one
    // that cannot start yet (disabled, or on an inactive object) can wait outside the
    // queue, marked parked (a room has a thousand disabled outlines and hidden panels,
    // not worth a look every frame), and go back to its place once enabled, activated
    // or moved under an active parent. Nothing else holds a parked one, so one that
    // dies is simply forgotten.
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _starting; // the start phase's list, kept for its capacity
    std::vector<Component*> _notYet;   // inactive ones the start phase puts back
    std::size_t _startIndex = 0;       // the entry of _starting being started
    bool _startingNow = false;
    std::int64_t _frontKey = 0; // keys below every earlier one, for those made while starting
    std::int64_t _backKey = 0;  // keys above every earlier one, for those made at other times
    std::unordered_map<std::type_index, std::vector<Component*>> _byType;
    std::unordered_map<const std::type_info*, std::vector<Component*>*> _byTypeInfo; // into _byType
    struct PendingDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<PendingDestroy> _destroys;
    std::vector<PendingDestroy> _due; // this frame's share of _destroys, kept for its capacity
    std::vector<Transform*> _removing; // Remove's stack of children still to go
    bool _removedAny = false;         // an object was removed: the lists hold dead entries
    std::vector<SceneSystem*> _systems; // null where one was removed during a walk
    int _systemWalks = 0;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> _ownedSystems;
    // Instantiate's tables, kept for their capacity; empty between calls.
    RemapTable _remap;
    std::vector<std::pair<Component*, const TypeInfo*>> _toRemap;
    std::vector<Component*> _createdSpare; // see TakeCreatedList
    std::optional<std::uint64_t> _shuffle;
    std::uint64_t _nextOrder = 1;
    double _physicsAccumulator = 0.0;
    std::string _startError;
};

} // namespace platform

namespace platform {

} // namespace platform
