#include "platform/physics/PhysicsWorld.h"
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

// Sections:
//   [Entries]    one Bullet object per collider, rebuilt when what it was built from changes
//   [Sync]       changed transforms and component fields into Bullet
//   [Step]       step, write back, find overlaps, compare with the last step
//   [Callbacks]  enter / stay / exit, from a snapshot
//   [Ray casts]

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/PoolAllocator.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

using bullet::ToBt;
using bullet::ToGlm;

constexpr btScalar kOverlapDepth = 1e-4f;  // m: shapes that only touch do not overlap
constexpr btScalar kContactOffset = 0.01f; // m: solid contacts count from this close
constexpr float kMinMass = 1e-4f;          // kg: Bullet would read mass 0 as static
constexpr float kRaySlack = 1.0f;          // m: a ray ends this far past the farthest object

// ---------------------------------------------------------------------------------
// [Entries]
// ---------------------------------------------------------------------------------
enum class Role { Static, Kinematic, Dynamic };

struct Entry {
    Collider* collider = nullptr;
    Transform* transform = nullptr; // the collider's, kept at hand for the sync
    std::uint64_t id = 0;   // arrival order; fixes the order of callbacks
    std::size_t slot = 0;   // index in Impl::entries
    Rigidbody* rigidbody = nullptr; // the Rigidbody this collider carries, if any (Impl::BodyOf)
    // What the Bullet object was built from; a change of any of these rebuilds it.
    Role role = Role::Static;
    bool trigger = false;
    float mass = 0.0f;
    ColliderShape shape; // the pose and size Bullet has now
    // What `shape` was computed from: while neither changes, the pose is not read again.
    ColliderShape local;
    std::uint64_t transformVersion = 0;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;
    glm::vec3 velocity{0.0f}; // a dynamic body's velocity as the step began

    GameObject& gameObject() const { return collider->gameObject(); }
    btRigidBody* body() const { return btRigidBody::upcast(object.get()); }

    // A room's level change adds and drops a thousand at once: recycled blocks.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Give(block, size); }
};

Entry* EntryOf(const btCollisionObject* object) {
    return object ? static_cast<Entry*>(object->getUserPointer()) : nullptr;
}
Entry* EntryOf(const btBroadphaseProxy* proxy) {
    return proxy ? EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) : nullptr;
}

// Broadphase groups: static and kinematic objects meet only dynamic ones inside the
// step; triggers meet nothing there, their overlaps are asked for after it.
struct Filter {
    int group;
    int mask;
};
Filter FilterFor(Role role, bool trigger) {
    using P = btBroadphaseProxy;
    if (trigger) return {P::SensorTrigger, 0};
    switch (role) {
    case Role::Static: return {P::StaticFilter, P::DefaultFilter};
    case Role::Kinematic: return {P::KinematicFilter, P::DefaultFilter};
    case Role::Dynamic: return {P::DefaultFilter, P::AllFilter};
    }
    return {P::DefaultFilter, P::AllFilter};
}

bool SameSize(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
           a.direction == b.direction;
}
bool SamePose(const ColliderShape& a, const ColliderShape& b) { return a.center == b.center && a.rotation == b.rotation; }
// What a collider's own fields give, compared bit for bit like a transform's fields:
// a NaN left as it was is no change, and the compare is a few wide loads.
bool SameFields(const ColliderShape& a, const ColliderShape& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
static_assert(sizeof(ColliderShape) == sizeof(ColliderShape::Kind) + 2 * sizeof(glm::vec3) + sizeof(glm::quat) +
                                            2 * sizeof(float) + sizeof(int),
              "no padding: every byte compared is a field's");

// Colliders of one object never meet (a body and the colliders that ride on it).
class SameObjectFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
        if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
        const Entry* ea = EntryOf(a);
        const Entry* eb = EntryOf(b);
        return !(ea && eb && &ea->gameObject() == &eb->gameObject());
    }
};

// Pairs are named by the arrival order of their colliders.
struct PairKey {
    std::uint64_t first = 0; // the smaller id
    std::uint64_t second = 0;
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
};

struct Pair {
    Ref<Collider> first, second;
    // Which sides have had their enter, and so are owed an exit.
    bool firstEntered = false;
    bool secondEntered = false;
};

// An overlap found in this step; contacts and velocity are seen from `first`.
struct Overlap {
    Ref<Collider> first, second;
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};
};

enum class EventKind { Enter, Stay, Exit };

struct Event {
    EventKind kind;
    PairKey key;
    Ref<Collider> first, second;
    std::vector<ContactPoint> contacts; // seen from `first`
    glm::vec3 relativeVelocity{0.0f};   // second's minus first's
    bool toFirst = true;                // an exit goes only to the sides that entered
    bool toSecond = true;
};

Event ExitOf(const PairKey& key, const Pair& pair) {
    return {EventKind::Exit, key, pair.first, pair.second, {}, {}, pair.firstEntered, pair.secondEntered};
}

template <typename Fn>
void ForEachComponent(GameObject& object, Fn&& fn) {
    // A handler may add components; walk a snapshot.
    std::vector<Component*> snapshot;
    snapshot.reserve(object.components().size());
    for (const auto& c : object.components()) snapshot.push_back(c.get());
    for (Component* c : snapshot)
        if (c->IsAlive()) fn(*c);
}

// Everything a trigger overlaps now, found by Bullet's contact test.
class OverlapQuery final : public btCollisionWorld::ContactResultCallback {
public:
    explicit OverlapQuery(const Entry& self) : _self(self) {}
    std::vector<Entry*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Entry* other = EntryOf(proxy);
        return other && other != &_self && &other->gameObject() != &_self.gameObject();
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() >= -kOverlapDepth) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == _self.object.get() ? b->getCollisionObject() : a->getCollisionObject();
        Entry* entry = EntryOf(other);
        if (entry && std::find(found.begin(), found.end(), entry) == found.end()) found.push_back(entry);
        return 0;
    }

private:
    const Entry& _self;
};

class RayQuery final : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayQuery(const btVector3& from, const btVector3& to, LayerMask mask) : ClosestRayResultCallback(from, to), _mask(mask) {}

    // Bullet itself skips shapes that contain the ray's origin.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Entry* entry = EntryOf(proxy);
        return entry && !entry->collider->isTrigger && _mask.Contains(entry->gameObject().layer);
    }

private:
    LayerMask _mask;
};

bool WithinBounds(const RayQuery& query) {
    btVector3 lo, hi;
    query.m_collisionObject->getCollisionShape()->getAabb(query.m_collisionObject->getWorldTransform(), lo, hi);
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    lo -= slack;
    hi += slack;
    const btVector3& p = query.m_hitPointWorld;
    return p.x() >= lo.x() && p.y() >= lo.y() && p.z() >= lo.z() && p.x() <= hi.x() && p.y() <= hi.y() && p.z() <= hi.z();
}

} // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SameObjectFilter sameObjectFilter;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // Arrival order. A dropped entry leaves a hole, closed in one pass before the
    // next walk, so that removing many colliders costs no scan each.
    std::vector<std::unique_ptr<Entry>> entries;
    std::size_t holes = 0;
    // As of the last sync, in arrival order: what the step writes back and what asks
    // for its overlaps, so that neither walks every entry again. Nothing is added or
    // dropped between a sync and their use.
    std::vector<Entry*> dynamics, kinematics, triggers;
    // Their nodes come and go with the colliders, a thousand at a room's level change:
    // pool blocks, not heap chunks.
    template <typename Key, typename Value>
    using Map = std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>, PoolAllocator<std::pair<const Key, Value>>>;
    Map<const GameObject*, PoolVector<Entry*>> byObject; // arrival order
    Map<const GameObject*, Rigidbody*> bodies;
    std::map<PairKey, Pair> pairs; // overlaps as of the last step
    std::uint64_t nextId = 1;

    Impl() {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world.getPairCache()->setOverlapFilterCallback(&sameObjectFilter);
        // Static objects sleep: Bullet leaves their boxes alone unless we move them.
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        for (auto& e : entries)
            if (e) {
                world.removeCollisionObject(e->object.get());
                e->collider->_physicsEntry = nullptr;
            }
    }

    // --- [Entries] ---------------------------------------------------------------
    // The Rigidbody this collider carries: its object's body, if this is the
    // object's first collider in the world.
    Rigidbody* BodyOf(const Entry& e) const {
        auto it = bodies.find(&e.gameObject());
        if (it == bodies.end()) return nullptr;
        for (const auto& c : e.gameObject().components()) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (collider && collider->_physicsEntry) return collider == e.collider ? it->second : nullptr;
        }
        return nullptr;
    }

    // After a collider or body of this object came or went.
    void RefreshBodies(const GameObject& object) {
        auto it = byObject.find(&object);
        if (it == byObject.end()) return;
        for (Entry* e : it->second) e->rigidbody = BodyOf(*e);
    }

    bool Empty() const { return entries.size() == holes; } // no collider in the world

    void CloseHoles() {
        if (holes == 0) return;
        std::erase(entries, nullptr);
        for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->slot = i;
        holes = 0;
    }

    void Build(Entry& e, Role role, bool trigger, float mass, const ColliderShape& shape) {
        btVector3 spin(0.0f, 0.0f, 0.0f);
        if (e.object) {
            if (btRigidBody* old = e.body()) spin = old->getAngularVelocity();
            world.removeCollisionObject(e.object.get());
            e.object.reset();
        }
        e.btShape = bullet::MakeShape(shape);
        const btTransform pose = bullet::Pose(shape);
        if (role == Role::Static) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(e.btShape.get());
            object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            e.object = std::move(object);
        } else {
            btVector3 inertia(0.0f, 0.0f, 0.0f);
            if (role == Role::Dynamic) e.btShape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.btShape.get(), inertia);
            info.m_startWorldTransform = pose;
            auto body = std::make_unique<btRigidBody>(info);
            if (role == Role::Kinematic)
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            else
                body->setAngularVelocity(spin);
            e.object = std::move(body);
        }
        btCollisionObject& object = *e.object;
        object.setWorldTransform(pose);
        object.setInterpolationWorldTransform(pose);
        if (trigger) object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // A sleeping body would hide moved transforms and new forces. A static object
        // sleeps: nothing moves it but Move, which updates its box itself.
        object.forceActivationState(role == Role::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        object.setUserPointer(&e);
        const Filter filter = FilterFor(role, trigger);
        // Bullet looks for a new proxy's pairs at once, through every box it overlaps (a
        // room's new rubbish overlaps the old one's, alive until the frame ends). Only a
        // dynamic body pairs with anything (FilterFor): while the world has none, and this
        // is none, there is nothing to find. There are then no pairs at all, and every one
        // made before the next step is counted for its clean-up by what made it, so
        // skipping the search changes nothing there either.
        const bool deferred = broadphase.m_deferedcollide;
        if (role != Role::Dynamic && !AnyDynamicBody()) broadphase.m_deferedcollide = true;
        if (btRigidBody* body = e.body()) world.addRigidBody(body, filter.group, filter.mask);
        else world.addCollisionObject(&object, filter.group, filter.mask);
        broadphase.m_deferedcollide = deferred;
        e.role = role;
        e.trigger = trigger;
        e.mass = mass;
    }

    // Whether a dynamic body is in the world, trigger or not: a few bodies at most, the
    // kinematic ones of a character.
    bool AnyDynamicBody() {
        const btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
        for (int i = 0; i < moving.size(); ++i)
            if (!moving[i]->isStaticOrKinematicObject()) return true;
        return false;
    }

    // Leaves `e` destroyed; `object`'s other entries stay in arrival order.
    void Drop(Entry& e) {
        world.removeCollisionObject(e.object.get());
        e.collider->_physicsEntry = nullptr;
        const GameObject* object = &e.gameObject();
        auto it = byObject.find(object);
        std::erase(it->second, &e);
        if (it->second.empty()) byObject.erase(it);
        entries[e.slot].reset();
        ++holes;
    }

    // --- [Sync] ------------------------------------------------------------------
    // Only what changed is handed to Bullet; an unchanged collider costs a look at its
    // fields and its transform's version.
    void Sync(bool step) {
        CloseHoles();
        // The walk waits on memory, not on arithmetic: each collider, transform and
        // entry lies somewhere else. Ask for them a few entries ahead.
        constexpr std::size_t kAhead = 4;
        const std::size_t n = entries.size();
        dynamics.clear();
        kinematics.clear();
        triggers.clear();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 2 * kAhead < n) __builtin_prefetch(entries[i + 2 * kAhead].get());
            if (i + kAhead < n) {
                const Entry& next = *entries[i + kAhead];
                __builtin_prefetch(&next.collider->isTrigger);
                next.transform->PrefetchWorld();
            }
            Entry& e = *entries[i];
            SyncEntry(e, step);
            if (e.role == Role::Dynamic) dynamics.push_back(&e);
            if (e.role == Role::Kinematic) kinematics.push_back(&e);
            if (e.trigger) triggers.push_back(&e);
        }
    }

    void SyncEntry(Entry& e, bool step) {
        Rigidbody* rb = e.rigidbody;
        const Role role = !rb ? Role::Static : rb->isKinematic ? Role::Kinematic : Role::Dynamic;
        const float mass = role == Role::Dynamic ? std::max(rb->mass, kMinMass) : 0.0f;
        const bool trigger = e.collider->isTrigger;
        const ColliderShape local = e.collider->LocalShape();
        const std::uint64_t version = e.transform->worldVersion();
        if (!e.object || role != e.role || trigger != e.trigger || mass != e.mass || version != e.transformVersion ||
            !SameFields(local, e.local)) {
            const ColliderShape shape = e.collider->WorldShape();
            if (!e.object || role != e.role || trigger != e.trigger || mass != e.mass || !SameSize(shape, e.shape))
                Build(e, role, trigger, mass, shape);
            else if (!SamePose(shape, e.shape))
                Move(e, shape);
            e.shape = shape;
            e.local = local;
            e.transformVersion = version;
        }
        if (step && role == Role::Dynamic) HandOver(e, *rb);
    }

    void Move(Entry& e, const ColliderShape& shape) {
        const btTransform pose = bullet::Pose(shape);
        e.object->setWorldTransform(pose);
        // A dynamic body moved by its transform is put there, not swept there; a
        // kinematic one keeps its last pose so that Bullet reads its velocity.
        if (e.role == Role::Dynamic) e.object->setInterpolationWorldTransform(pose);
        world.updateSingleAabb(e.object.get());
    }

    void HandOver(Entry& e, Rigidbody& rb) {
        btRigidBody& body = *e.body();
        if (rb.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(world.getGravity());
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
        body.setLinearVelocity(ToBt(rb.velocity));
        body.applyCentralForce(ToBt(rb._force + rb._acceleration * e.mass));
        body.applyCentralImpulse(ToBt(rb._impulse + rb._velocityChange * e.mass));
        rb._force = rb._acceleration = rb._impulse = rb._velocityChange = glm::vec3(0.0f);
        e.velocity = ToGlm(body.getLinearVelocity());
    }

    // --- [Step] ------------------------------------------------------------------
    // Returns whether any dynamic body was written back (and so may carry colliders
    // that now lag behind it).
    bool WriteBack() {
        for (Entry* e : dynamics) {
            Rigidbody* rb = e->rigidbody;
            const btTransform& pose = e->object->getWorldTransform();
            Transform& t = *e->transform;
            t.SetRotation(ToGlm(pose.getRotation()));
            const glm::vec3 pivotToCenter = e->collider->WorldShape().center - t.position();
            t.SetPosition(ToGlm(pose.getOrigin()) - pivotToCenter);
            e->shape = e->collider->WorldShape();
            e->transformVersion = t.worldVersion();
            if (rb) rb->velocity = ToGlm(e->body()->getLinearVelocity());
        }
        return !dynamics.empty();
    }

    glm::vec3 VelocityOf(const Entry& e) const {
        if (e.role == Role::Dynamic) return e.velocity;
        if (e.role == Role::Kinematic) return ToGlm(e.body()->getLinearVelocity()); // Bullet's, from its motion
        return glm::vec3(0.0f);
    }

    PairKey KeyOf(const Entry& a, const Entry& b, bool trigger) const {
        return {std::min(a.id, b.id), std::max(a.id, b.id), trigger};
    }

    Overlap& Found(std::map<PairKey, Overlap>& found, const Entry& a, const Entry& b, bool trigger) {
        const Entry& first = a.id < b.id ? a : b;
        const Entry& second = a.id < b.id ? b : a;
        auto [it, added] = found.try_emplace(KeyOf(a, b, trigger));
        if (added) {
            it->second.first = Ref<Collider>(first.collider);
            it->second.second = Ref<Collider>(second.collider);
            it->second.relativeVelocity = VelocityOf(second) - VelocityOf(first);
        }
        return it->second;
    }

    std::map<PairKey, Overlap> FindOverlaps() {
        std::map<PairKey, Overlap> found;
        // Triggers: everything each one overlaps after the step, static or not.
        for (Entry* e : triggers) {
            OverlapQuery query(*e);
            world.contactTest(e->object.get(), query);
            for (Entry* other : query.found) Found(found, *e, *other, true);
        }
        // Solid contacts: the manifolds Bullet kept in the step.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            const Entry* a = EntryOf(manifold.getBody0());
            const Entry* b = EntryOf(manifold.getBody1());
            if (!a || !b || a->trigger || b->trigger) continue;
            if (a->role != Role::Dynamic && b->role != Role::Dynamic) continue;
            // Bullet's normal points from body 1 to body 0; ours from second to first.
            const btScalar toFirst = a->id < b->id ? 1.0f : -1.0f;
            std::vector<ContactPoint> contacts;
            for (int p = 0; p < manifold.getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold.getContactPoint(p);
                if (point.getDistance() >= kContactOffset) continue;
                contacts.push_back({ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                                    ToGlm(point.m_normalWorldOnB * toFirst), point.getDistance()});
            }
            if (contacts.empty()) continue;
            Overlap& overlap = Found(found, *a, *b, false);
            overlap.contacts.insert(overlap.contacts.end(), contacts.begin(), contacts.end());
        }
        return found;
    }

    // Replaces the known pairs by the ones found; returns enters, stays, exits in that order.
    std::vector<Event> Compare(std::map<PairKey, Overlap>& found) {
        std::vector<Event> enters, stays, exits;
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (found.count(it->first)) {
                if (it->first.trigger)
                    stays.push_back({EventKind::Stay, it->first, it->second.first, it->second.second, {}, {}});
                ++it;
                continue;
            }
            exits.push_back(ExitOf(it->first, it->second));
            it = pairs.erase(it);
        }
        for (auto& [key, overlap] : found) {
            if (pairs.count(key)) continue;
            pairs.emplace(key, Pair{overlap.first, overlap.second});
            enters.push_back({EventKind::Enter, key, overlap.first, overlap.second, std::move(overlap.contacts),
                              overlap.relativeVelocity});
        }
        enters.insert(enters.end(), std::make_move_iterator(stays.begin()), std::make_move_iterator(stays.end()));
        enters.insert(enters.end(), std::make_move_iterator(exits.begin()), std::make_move_iterator(exits.end()));
        return enters;
    }

    // Forgets every pair of the collider with this id; returns the exits they are owed.
    std::vector<Event> ForgetPairs(std::uint64_t id) {
        std::vector<Event> exits;
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->first.first != id && it->first.second != id) {
                ++it;
                continue;
            }
            exits.push_back(ExitOf(it->first, it->second));
            it = pairs.erase(it);
        }
        return exits;
    }

    // --- [Callbacks] -------------------------------------------------------------
    void Deliver(const std::vector<Event>& events) {
        for (const Event& event : events) Deliver(event);
    }

    // Each side is called only while the pair still stands: an earlier handler may
    // have ended it, and then its exit has been delivered already.
    bool Stands(const Event& event) const {
        if (!event.first || !event.second) return false;
        return event.kind == EventKind::Exit || pairs.count(event.key);
    }

    void Deliver(const Event& event) {
        if (Stands(event) && event.toFirst) {
            if (event.kind == EventKind::Enter) pairs.at(event.key).firstEntered = true;
            Send(event, true);
        }
        if (Stands(event) && event.toSecond) {
            if (event.kind == EventKind::Enter) pairs.at(event.key).secondEntered = true;
            Send(event, false);
        }
    }

    void Send(const Event& event, bool toFirst) {
        Collider& self = toFirst ? *event.first : *event.second;
        Collider& other = toFirst ? *event.second : *event.first;
        if (event.key.trigger) {
            ForEachComponent(self.gameObject(), [&](Component& c) {
                switch (event.kind) {
                case EventKind::Enter: c.OnTriggerEnter(other); break;
                case EventKind::Stay: c.OnTriggerStay(other); break;
                case EventKind::Exit: c.OnTriggerExit(other); break;
                }
            });
            return;
        }
        Collision collision;
        collision.collider = Ref<Collider>(&other);
        collision.contacts = event.contacts;
        collision.relativeVelocity = toFirst ? event.relativeVelocity : -event.relativeVelocity;
        if (!toFirst)
            for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
        ForEachComponent(self.gameObject(), [&](Component& c) {
            if (event.kind == EventKind::Enter) c.OnCollisionEnter(collision);
            else if (event.kind == EventKind::Exit) c.OnCollisionExit(collision);
        });
    }
};

// ---------------------------------------------------------------------------------
// PhysicsWorld
// ---------------------------------------------------------------------------------
PhysicsWorld::PhysicsWorld(Scene& /*scene*/) : _impl((bullet::UseBlockPool(), std::make_unique<Impl>())) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(_impl->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { _impl->world.setGravity(ToBt(gravity)); }

void PhysicsWorld::Add(Collider& collider) {
    Impl& s = *_impl;
    if (collider._physicsEntry) return;
    auto entry = std::make_unique<Entry>();
    entry->collider = &collider;
    entry->transform = &collider.transform();
    entry->id = s.nextId++;
    entry->slot = s.entries.size();
    Entry& e = *entry;
    s.entries.push_back(std::move(entry));
    collider._physicsEntry = &e;
    s.byObject[&collider.gameObject()].push_back(&e);
    s.RefreshBodies(collider.gameObject());
    s.SyncEntry(e, false);
}

void PhysicsWorld::Remove(Collider& collider) {
    Impl& s = *_impl;
    auto* e = static_cast<Entry*>(collider._physicsEntry);
    if (!e) return;
    const std::uint64_t id = e->id;
    s.Drop(*e);
    s.RefreshBodies(collider.gameObject());
    // Exits at once, while both sides still exist.
    s.Deliver(s.ForgetPairs(id));
}

void PhysicsWorld::Add(Rigidbody& body) {
    _impl->bodies[&body.gameObject()] = &body;
    _impl->RefreshBodies(body.gameObject());
}

void PhysicsWorld::Remove(Rigidbody& body) {
    auto it = _impl->bodies.find(&body.gameObject());
    if (it == _impl->bodies.end() || it->second != &body) return;
    _impl->bodies.erase(it);
    _impl->RefreshBodies(body.gameObject());
}

void PhysicsWorld::OnObjectRemoved(GameObject& object) {
    Impl& s = *_impl;
    s.bodies.erase(&object);
    auto it = s.byObject.find(&object);
    if (it == s.byObject.end()) return;
    const PoolVector<Entry*> gone = it->second;
    for (Entry* e : gone) {
        const std::uint64_t id = e->id;
        s.Drop(*e);
        s.ForgetPairs(id); // the scene is taking the object away: nobody is called
    }
}

void PhysicsWorld::StepPhysics(float dt) {
    Impl& s = *_impl;
    s.Sync(true);
    // Without a dynamic body Bullet's step has nothing to simulate: kinematic bodies
    // move only by their transforms, triggers ask for their overlaps below, and a
    // solid contact needs a dynamic side. Skipping it spares its several walks over
    // every object (a thousand in a full room); kinematic bodies still read their
    // velocity off their motion, as Bullet's step would have them do.
    if (!s.dynamics.empty())
        s.world.stepSimulation(dt, 0); // one step of exactly dt; the scene keeps the fixed rate
    else
        for (Entry* e : s.kinematics) e->body()->saveKinematicState(dt);
    // Colliders that ride on moved bodies follow them before overlaps are asked. With
    // no dynamic body nothing has moved since the sync above, nor inside Bullet.
    if (s.WriteBack()) {
        s.Sync(false);
        s.world.updateAabbs();
    }
    std::map<PairKey, Overlap> found = s.FindOverlaps();
    s.Deliver(s.Compare(found));
}

// ---------------------------------------------------------------------------------
// [Ray casts]
// ---------------------------------------------------------------------------------
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit) {
    Impl& s = *_impl;
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || s.Empty()) return false;
    s.Sync(false);
    const glm::vec3 unit = direction / length;
    // Bullet casts a segment, and its hit is a fraction of it: end the segment just
    // past the farthest object so that a long ray keeps the precision of a short one.
    btVector3 lo, hi;
    s.broadphase.getBroadphaseAabb(lo, hi);
    const float reach = std::min(
        maxDistance, glm::distance(origin, ToGlm((lo + hi) * 0.5f)) + (hi - lo).length() * 0.5f + kRaySlack);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * reach);
    RayQuery query(from, to, mask);
    s.world.rayTest(from, to, query);
    // The default sub-simplex cast can report a ray that grazes a box's edge as hitting
    // it far beyond the box (a dragged item then landed tens of units outside the room).
    // Such a hit lies outside the object's own bounds; the GJK cast is exact there (and
    // less precise from far away, so it is only the second opinion).
    if (query.hasHit() && !WithinBounds(query)) {
        RayQuery exact(from, to, mask);
        exact.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        s.world.rayTest(from, to, exact);
        query = exact;
    }
    if (!query.hasHit()) return false;
    hit.point = ToGlm(query.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(query.m_hitNormalWorld));
    hit.distance = query.m_closestHitFraction * reach;
    hit.collider = Ref<Collider>(EntryOf(query.m_collisionObject)->collider);
    return true;
}

namespace Physics {

bool Raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
             RaycastHit& hit) {
    PhysicsWorld* world = scene.FindSystem<PhysicsWorld>(); // none yet: no collider has been enabled
    return world && world->Raycast(origin, direction, maxDistance, mask, hit);
}

} // namespace Physics
} // namespace platform
