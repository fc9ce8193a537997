#include "platform/core/Scene.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/RequireError.h"
#include "platform/core/TypeInfo.h"

namespace platform {

Scene::Scene() = default;

Scene::~Scene() {
    tweens.KillAll();
    // Remove children before parents so no transform points at freed memory.
    for (auto it = _objects.rbegin(); it != _objects.rend(); ++it) {
        for (SceneSystem* system : _systems)
            if (system) system->OnObjectRemoved(**it);
        (*it)->MarkDead();
    }
    _objects.clear();
    _systems.clear();
    _ownedSystems.clear();
}

// ---------------------------------------------------------------------------------
// The frame. Every phase is one line; the order is the contract.
// ---------------------------------------------------------------------------------
void Scene::Tick(float dt) {
    if (!_startError.empty()) return; // nothing runs on half-created logics

    const auto begun = std::chrono::steady_clock::now();
    if (_lastTickBegun) time.realDeltaTime = std::chrono::duration<double>(begun - *_lastTickBegun).count();
    _lastTickBegun = begun;
    time.logicRealTime = _lastLogicSeconds;

    // 1. input: the backend has filled `input` for this frame; the interface reads it.
    time.deltaTime = dt;
    time.frameCount += 1;
    ForEachSystem([](SceneSystem& system) { system.ProcessInput(); });

    // 2. start
    RunStarts();
    if (!_startError.empty()) return;

    // 3. physics: fixed steps out of the accumulated frame time
    RunPhysics();

    // 4. update
    ForEachActive(_updates, Component::kUpdatePhase, [](Component& c) { c.OnUpdate(); });

    // 5. routines
    routines.ResumeDue();

    // 6. tweens
    tweens.Advance(dt);

    // 7. late update, then the camera rig
    ForEachActive(_lateUpdates, Component::kLateUpdatePhase, [](Component& c) { c.OnLateUpdate(); });
    ForEachSystem([](SceneSystem& system) { system.AfterLateUpdate(); });

    // 8. render (window backend only)
    const auto renderBegun = std::chrono::steady_clock::now();
    ForEachSystem([](SceneSystem& system) { system.Render(); });
    const auto renderEnded = std::chrono::steady_clock::now();

    // 9. end of frame
    routines.ResumeEndOfFrame();
    CarryOutDestroys();
    input.EndFrame();
    time.time += static_cast<double>(dt);
    _lastLogicSeconds = std::chrono::duration<double>((renderBegun - begun) + (std::chrono::steady_clock::now() - renderEnded)).count();
}

void Scene::RunStarts() {
    // Components created while starting others start in the next frame: they go to
    // _pendingStart while _starting is walked.
    _starting.clear();
    _starting.swap(_pendingStart);
    if (_shuffle) std::shuffle(_starting.begin(), _starting.end(), random.Engine());
    _notYet.clear();
    _startingNow = true;
    // By index: enabling a parked one puts it back into this walk when its place is
    // still ahead.
    // A room's new components do not fit in the cache: the walk asks for them, then for
    // their life tokens, a few ahead (see CreateAll).
    constexpr std::size_t kAhead = 8;
    for (_startIndex = 0; _startIndex < _starting.size(); ++_startIndex) {
        if (_startIndex + 2 * kAhead < _starting.size()) __builtin_prefetch(_starting[_startIndex + 2 * kAhead]);
        if (_startIndex + kAhead < _starting.size()) _starting[_startIndex + kAhead]->PrefetchLife();
        Component* c = _starting[_startIndex];
        // Ones that cannot start yet wait outside the queue until enabled or activated
        // (in a shuffled order there are no places to keep: they stay in the queue).
        // Disabled ones are told by their own flag alone, without reaching for their
        // life token or their parents.
        // The dead are never here: the end of the frame that removed them swept them out.
        if (c->_started) continue;
        if (c->_enabled && !c->IsAlive()) continue;
        if (!c->_enabled || !c->IsActiveAndEnabled()) {
            if (_shuffle) _notYet.push_back(c);
            else Park(*c);
            continue;
        }
        c->_started = true;
        Guarded([c] { c->OnStart(); });
        if (!_startError.empty()) {
            _startingNow = false;
            return;
        }
    }
    _startingNow = false;
    // The ones made meanwhile go ahead of every waiting one, in creation order.
    _frontKey -= static_cast<std::int64_t>(_pendingStart.size());
    std::int64_t key = _frontKey;
    for (Component* c : _pendingStart) c->_startKey = key++;
    _pendingStart.insert(_pendingStart.end(), _notYet.begin(), _notYet.end());
}

void Scene::Park(Component& c) { c._parked = true; }

void Scene::Unpark(Component& c) {
    c._parked = false;
    const auto earlier = [](const Component* a, const Component* b) { return a->_startKey < b->_startKey; };
    const auto insertInOrder = [&](std::vector<Component*>& list, std::size_t from) {
        list.insert(std::upper_bound(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(), &c, earlier), &c);
    };
    if (!_startingNow) {
        insertInOrder(_pendingStart, 0);
        return;
    }
    // Enabled by a start: still ahead of the walk, it starts in this phase; passed
    // already, it waits with the others put back.
    if (_startIndex < _starting.size() && _starting[_startIndex]->_startKey < c._startKey)
        insertInOrder(_starting, _startIndex + 1);
    else
        insertInOrder(_notYet, 0);
}

void Scene::RunPhysics() {
    _physicsAccumulator += time.deltaTime;
    const double step = time.fixedDeltaTime;
    // Small slack so that 0.02 s steps are not lost to float rounding.
    while (_physicsAccumulator + 1e-6 >= step) {
        _physicsAccumulator -= step;
        time.fixedTime += step;
        ForEachActive(_fixedUpdates, Component::kFixedUpdatePhase, [](Component& c) { c.OnFixedUpdate(); });
        ForEachSystem([this](SceneSystem& system) { system.StepPhysics(time.fixedDeltaTime); });
    }
}

std::vector<Component*> Scene::VisitOrder() {
    std::vector<Component*> order = _components; // a snapshot: lists never change while walked
    if (_shuffle) std::shuffle(order.begin(), order.end(), random.Engine());
    return order;
}

template <typename Fn>
void Scene::Guarded(Fn&& callback) {
    try {
        callback();
    } catch (const RequireError& e) {
        if (!_startError.empty()) return; // one clear error: the first
        _startError = e.what();
        Log::Error(_startError);
    }
}

template <typename Fn>
void Scene::ForEachActive(const std::vector<Component*>& phaseList, std::uint8_t phase, Fn&& fn) {
    const auto visit = [&fn](Component* c) {
        if (!c->IsAlive() || !c->_started || !c->IsActiveAndEnabled()) return;
        fn(*c);
    };
    if (_shuffle) {
        // The whole list is shuffled, as it always was, so a seed gives the same order.
        for (Component* c : VisitOrder())
            if (c->_phases & phase) visit(c);
        return;
    }
    // By index and up to the entries there were: callbacks may add components (which
    // are not started yet) and so move the list's storage.
    for (std::size_t i = 0, count = phaseList.size(); i < count; ++i) visit(phaseList[i]);
}

template <typename Fn>
void Scene::ForEachSystem(Fn&& fn) {
    // A system may be made (Scene::System) while the systems are walked.
    ++_systemWalks;
    for (std::size_t i = 0, count = _systems.size(); i < count; ++i)
        if (SceneSystem* system = _systems[i]) fn(*system);
    if (--_systemWalks == 0) std::erase(_systems, nullptr);
}

// ---------------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------------
GameObject* Scene::CreateGameObject(const std::string& name, Transform* parent) {
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::make_unique<GameObject>(name));
    GameObject* object = one.back().get();
    if (parent) object->transform().SetParent(parent, false);
    Adopt(std::move(one));
    return object;
}

GameObject* Scene::Adopt(std::vector<std::unique_ptr<GameObject>> objects) {
    if (objects.empty()) return nullptr;
    GameObject* root = objects.front().get();
    std::vector<Component*> created = TakeCreatedList();
    std::size_t componentCount = 0;
    for (const auto& object : objects) componentCount += object->_components.size();
    created.reserve(componentCount);
    _components.reserve(_components.size() + componentCount);
    for (auto& object : objects) {
        object->_scene = this;
        for (auto& c : object->_components) {
            c->_gameObject = object.get();
            Enlist(*c);
            created.push_back(c.get());
        }
        _objects.push_back(std::move(object));
    }
    CreateAll(std::move(created));
    return root;
}

void Scene::RegisterComponent(Component& c) {
    Enlist(c);
    std::vector<Component*> created = TakeCreatedList();
    created.push_back(&c);
    CreateAll(std::move(created));
}

std::vector<Component*> Scene::TakeCreatedList() {
    std::vector<Component*> list;
    list.swap(_createdSpare);
    return list;
}

void Scene::KeepCreatedList(std::vector<Component*>& list) {
    // The largest one is kept: a room's list is a hundred kilobytes, and asking the heap
    // for that much first merges every small block freed since, a wait on each.
    if (list.capacity() <= _createdSpare.capacity()) return;
    list.clear();
    _createdSpare.swap(list);
}

void Scene::Enlist(Component& c) {
    c._order = _nextOrder++;
    _components.push_back(&c);
    if (c._phases & Component::kFixedUpdatePhase) _fixedUpdates.push_back(&c);
    if (c._phases & Component::kUpdatePhase) _updates.push_back(&c);
    if (c._phases & Component::kLateUpdatePhase) _lateUpdates.push_back(&c);
    ListOfType(typeid(c)).push_back(&c);
}

std::vector<Component*>& Scene::ListOfType(const std::type_info& type) {
    // By the type_info's address first: hashing a type_index hashes the type's name,
    // which a room's twenty thousand components would pay for one by one.
    auto known = _byTypeInfo.find(&type);
    if (known != _byTypeInfo.end()) return *known->second;
    std::vector<Component*>& list = _byType[std::type_index(type)];
    _byTypeInfo.emplace(&type, &list);
    return list;
}

void Scene::CreateAll(std::vector<Component*> created) {
    if (_shuffle) std::shuffle(created.begin(), created.end(), random.Engine());
    // A room's components do not fit in the cache: each walk asks for them a few ahead.
    constexpr std::size_t kAhead = 8;
    const auto prefetch = [&created](std::size_t i) {
        if (i + 2 * kAhead < created.size()) __builtin_prefetch(created[i + 2 * kAhead]);
        if (i + kAhead < created.size()) created[i + kAhead]->PrefetchLife();
    };
    for (std::size_t i = 0; i < created.size(); ++i) {
        prefetch(i);
        Component* c = created[i];
        if (!c->IsAlive() || c->_created) continue;
        c->_created = true;
        Guarded([c] { c->OnCreate(); });
    }
    if (!_startError.empty()) {
        KeepCreatedList(created);
        return;
    }
    for (std::size_t i = 0; i < created.size(); ++i) {
        prefetch(i);
        Component* c = created[i];
        if (!c->IsAlive()) continue;
        c->_startKey = ++_backKey;
        _pendingStart.push_back(c);
        RefreshActivation(*c);
    }
    KeepCreatedList(created);
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    // Copy the tree, root first, and record every original -> copy pair. The tables are
    // the scene's, sized first and kept: a room of a thousand pieces would otherwise
    // regrow them many times, and allocate a map node for every object it copies.
    std::size_t objectCount = 0, componentCount = 0;
    CountTree(original, objectCount, componentCount);
    _remap.Clear();
    _remap.Reserve(objectCount + 2 * componentCount); // and a material or two a renderer
    _toRemap.clear();
    _toRemap.reserve(componentCount);
    // The copies join the scene as they are made, as Adopt would take them, while each
    // is still in the cache: a room's copies do not fit in it, and every walk over all
    // of them again costs a wait on memory for each.
    std::vector<Component*> created = TakeCreatedList();
    created.reserve(componentCount);
    // The copies, their life tokens and what their creation makes (physics entries)
    // lie one after another: every later walk over the tree streams through memory.
    BlockPool::Run together;
    _objects.reserve(_objects.size() + objectCount);
    _components.reserve(_components.size() + componentCount);
    GameObject* root = CopyTree(original, nullptr, created);
    for (auto& [component, info] : _toRemap) info->remap(*component, _remap);
    // Nothing may keep pointers into the originals once the copies are live.
    _remap.Clear();
    _toRemap.clear();
    if (parent) root->transform().SetParent(parent, false);
    CreateAll(std::move(created));
    return root;
}

void Scene::CountTree(const GameObject& original, std::size_t& objects, std::size_t& components) {
    ++objects;
    components += original._components.size();
    for (const Transform* child : original.transform().children()) CountTree(child->gameObject(), objects, components);
}

GameObject* Scene::CopyTree(const GameObject& src, Transform* newParent, std::vector<Component*>& created) {
    auto copy = std::make_unique<GameObject>(src.name, src._components.size());
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->_activeSelf = src._activeSelf;
    Transform& t = copy->transform();
    const Transform& from = src.transform();
    t.localPosition = from.localPosition;
    t.localRotation = from.localRotation;
    t.localScale = from.localScale;
    t.SetEnabled(from.enabled());
    t._children.reserve(from._children.size());
    _remap.Set(&src, copy.get());
    _remap.Set(&from, &t);
    for (std::size_t i = 1; i < src._components.size(); ++i) {
        const Component& c = *src._components[i];
        const TypeInfo& info = c.GetTypeInfo();
        std::unique_ptr<Component> clone = info.clone(c);
        clone->_gameObject = copy.get();
        _remap.Set(&c, clone.get());
        clone->MapCopiedParts(c, _remap);
        _toRemap.push_back({clone.get(), &info});
        copy->_components.push_back(std::move(clone));
    }
    if (newParent) {
        // A fresh copy has no parent and no world pose to keep: attach it directly.
        t._parent = newParent;
        newParent->_children.push_back(&t);
    }
    GameObject* raw = copy.get();
    raw->_scene = this;
    for (auto& c : raw->_components) {
        Enlist(*c);
        created.push_back(c.get());
    }
    _objects.push_back(std::move(copy));
    for (const Transform* child : from._children) CopyTree(child->gameObject(), &t, created);
    return raw;
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->_scene != this) return;
    _destroys.push_back({Ref<GameObject>(object), time.time + static_cast<double>(delay)});
    if (delay <= 0.0f) object->_destroyRequested = true;
}

void Scene::CarryOutDestroys() {
    // The due ones move to _due first: destroys requested by OnDestroy handlers land in
    // _destroys and wait for the next frame.
    const double now = time.time + static_cast<double>(time.deltaTime);
    _due.clear();
    std::erase_if(_destroys, [this, now](const PendingDestroy& d) {
        if (!d.object) return true;
        if (d.at > now + 1e-9) return false;
        _due.push_back(d);
        return true;
    });
    for (auto& d : _due)
        if (d.object) Remove(*d.object);
    _due.clear();
    if (_removedAny) SweepDead();
}

namespace {

// A room made inside a BlockPool::Run lies in memory in the order it was made, which
// is the order Remove walks it in; its pieces are too scattered within that stretch
// for the processor to see the stream, and each waits on the one before. Remove asks
// for the memory a little ahead of each object it reaches, each line once; where the
// walk jumps elsewhere the window starts again there (memory that is not the room's
// costs a wasted request).
class StreamAhead {
public:
    void At(const void* object) {
        constexpr std::uintptr_t kAhead = 12 * 1024;
        constexpr std::uintptr_t kLine = 64;
        constexpr std::uintptr_t kMostBytes = 48 * kLine; // a call: an object with its parts
        const std::uintptr_t here = reinterpret_cast<std::uintptr_t>(object) & ~(kLine - 1);
        if (_asked < here || _asked > here + kAhead) _asked = here;
        const std::uintptr_t until = std::min(here + kAhead, _asked + kMostBytes);
        for (; _asked < until; _asked += kLine) __builtin_prefetch(reinterpret_cast<const void*>(_asked));
    }

private:
    std::uintptr_t _asked = 0; // the window has been asked for up to here
};
thread_local StreamAhead t_removalStream;

// Drops the dead entries of a list in one pass; the rest keep their order. The walk
// waits on memory, not on work: each entry and its life token lie somewhere else, and
// a room's do not fit in the cache. Ask for them a few entries ahead.
template <typename Entries>
void EraseDead(Entries& list) {
    constexpr std::size_t kAhead = 8;
    const std::size_t n = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 2 * kAhead < n) __builtin_prefetch(&*list[i + 2 * kAhead]);
        if (i + kAhead < n) list[i + kAhead]->PrefetchLife();
        if (list[i]->IsAlive()) {
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

} // namespace

void Scene::SweepDead() {
    // One pass over each list, only in frames that removed something.
    _removedAny = false;
    for (auto* list : {&_components, &_fixedUpdates, &_updates, &_lateUpdates, &_pendingStart}) EraseDead(*list);
    for (auto& [type, list] : _byType) EraseDead(list);
    EraseDead(_objects); // the dead objects are freed here
}

void Scene::Remove(GameObject& object) {
    t_removalStream.At(&object);
    // Children first, then the object itself. The children there are now, on a stack
    // the scene keeps (a child's removal pushes its own above them and pops them).
    const std::size_t first = _removing.size();
    const PoolVector<Transform*>& children = object.transform().children();
    _removing.insert(_removing.end(), children.begin(), children.end());
    const std::size_t end = _removing.size();
    for (std::size_t i = first; i < end; ++i) {
        // What the next children's removals read first, asked for in stages while this
        // one goes: each stage needs what the one before brought in.
        if (i + 3 < end) __builtin_prefetch(_removing[i + 3]);
        if (i + 2 < end) __builtin_prefetch(&_removing[i + 2]->gameObject());
        if (i + 1 < end) __builtin_prefetch(_removing[i + 1]->gameObject()._components.data());
        Remove(_removing[i]->gameObject());
    }
    _removing.resize(first);
    for (auto& c : object._components) c->PrefetchLife();
    for (auto& c : object._components) {
        if (!c->IsAlive()) continue;
        if (c->_wasActive) {
            c->_wasActive = false;
            c->OnDisable();
        }
        c->OnDestroy();
    }
    ForEachSystem([&object](SceneSystem& system) { system.OnObjectRemoved(object); });
    object.transform().SetParent(nullptr, false);
    for (auto& c : object._components) c->MarkDead();
    object.MarkDead();
    _removedAny = true;
}

// ---------------------------------------------------------------------------------
// Activation
// ---------------------------------------------------------------------------------
void Scene::Reparented(GameObject& root) {
    // Only the start queue hears of it: a move under another parent has never sent
    // OnEnable or OnDisable.
    for (auto& c : root._components)
        if (c->_parked && c->IsAlive() && c->IsActiveAndEnabled()) Unpark(*c);
    for (Transform* child : root.transform().children()) Reparented(child->gameObject());
}

void Scene::RefreshActivation(GameObject& root) {
    for (auto& c : root._components) RefreshActivation(*c);
    const PoolVector<Transform*> children = root.transform().children();
    for (Transform* child : children) RefreshActivation(child->gameObject());
}

void Scene::RefreshActivation(Component& c) {
    if (c._parked && c.IsAlive() && c.IsActiveAndEnabled()) Unpark(c);
    if (!c.IsAlive() || !c._created) return;
    const bool active = c.IsActiveAndEnabled();
    if (active == c._wasActive) return;
    c._wasActive = active;
    if (active) c.OnEnable();
    else c.OnDisable();
}

// ---------------------------------------------------------------------------------
// Lookup
// ---------------------------------------------------------------------------------
Component* Scene::FindComponentOfType(std::type_index type) const {
    auto it = _byType.find(type);
    if (it == _byType.end()) return nullptr;
    for (Component* c : it->second)
        if (c->IsAlive() && c->gameObject().activeInHierarchy()) return c;
    return nullptr;
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : _objects)
        if (o->IsAlive() && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::FindByPath(const std::string& path) const {
    for (const auto& o : _objects)
        if (o->IsAlive() && o->activeInHierarchy() && o->Path() == path) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : _objects)
        if (o->IsAlive() && o->tag == tag && o->activeInHierarchy()) found.push_back(o.get());
    return found;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> all;
    for (const auto& o : _objects)
        if (o->IsAlive()) all.push_back(o.get());
    return all;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects)
        if (o->IsAlive() && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void Scene::RemoveSystem(SceneSystem* system) {
    // During a walk the entry is only cleared, so the walk's indices stay valid.
    if (_systemWalks > 0) std::replace(_systems.begin(), _systems.end(), system, static_cast<SceneSystem*>(nullptr));
    else std::erase(_systems, system);
}

// ---------------------------------------------------------------------------------
// Application events
// ---------------------------------------------------------------------------------
void Scene::SendApplicationPause(bool paused) {
    for (Component* c : VisitOrder())
        if (c->IsAlive()) c->OnApplicationPause(paused);
    ForEachSystem([paused](SceneSystem& system) { system.OnApplicationPause(paused); });
}

void Scene::SendApplicationFocus(bool focused) {
    for (Component* c : VisitOrder())
        if (c->IsAlive()) c->OnApplicationFocus(focused);
}

void Scene::SendApplicationQuit() {
    for (Component* c : VisitOrder())
        if (c->IsAlive()) c->OnApplicationQuit();
    ForEachSystem([](SceneSystem& system) { system.OnApplicationQuit(); });
}

} // namespace platform
