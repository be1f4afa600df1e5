/*
 * Mirrors colliders, rigid bodies and their transforms into a Bullet world, steps it and writes
 * the poses back. Components occupy reusable record slots, and most changes only mark a record
 * dirty; Flush later rebuilds colliders first and bodies second, because a body's shape is put
 * together from finished collider shapes. Each step syncs moved transforms into Bullet, applies
 * the forces and move targets gathered on the Rigidbody components, simulates once, writes poses
 * back, then collects contacts and delivers reports. Code that adds, frees or detaches records
 * must raise recordEpoch_, which tells cached pointer lists to refresh.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLog.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics::WorldImpl>()) {}
// Defined here, where WorldImpl is a complete type that the unique_ptr can delete.
PhysicsWorld::~PhysicsWorld() = default;

// Get creates the subsystem when it is missing, whereas Find returns null instead of bringing the
// engine or the world into being.
PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().GetOrAddSubsystem<PhysicsWorld>(); }
PhysicsWorld* PhysicsWorld::Find() {
    return Engine::Exists() ? Engine::Get().GetSubsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }
// A new parent can mean another owning body, so the colliders below are marked to look theirs up
// again.
void PhysicsWorld::OnReparented(GameObject& go) { impl_->MarkSubtree(go); }
int PhysicsWorld::stepCount() const { return impl_->steps; }

namespace physics {

namespace {

// Bullet filters compound children only through these process-wide hooks. Shapes of this module carry their
// ColliderRec as user pointer; any other shape (a query's, another world's) is let through.
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ra = static_cast<const ColliderRec*>(a->getUserPointer());
    auto* rb = static_cast<const ColliderRec*>(b->getUserPointer());
    if (!ra || !rb) return true;
    // Both sides must accept the other's layer. A body's own mask is the union over its colliders,
    // so this is where single children of a compound are sorted out.
    return ((ra->collideMask >> rb->layer) & 1u) && ((rb->collideMask >> ra->layer) & 1u);
}

// The hooks found at construction, put back by the destructor.
btShapePairCallback g_previousChildCallback = nullptr;
btShapePairCallback g_previousCompoundCallback = nullptr;

// Set on colliders and bodies alike; Bullet multiplies the two values, so a contact between them
// works with 0.36.
constexpr float kFriction = 0.6f;
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
// Bullet reads a mass of zero as static, so a dynamic body is never given less than this.
constexpr float kMinMass = 1e-7f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool Differs(Vector3 a, Vector3 b) {
    constexpr float eps = 1e-5f;
    return std::fabs(a.x - b.x) > eps || std::fabs(a.y - b.y) > eps || std::fabs(a.z - b.z) > eps;
}
// The absolute value is needed because q and -q describe the same rotation.
bool Differs(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) < 1.0f - 1e-7f; }

// Keeps a body's collider lists in registration order whatever the order of rebuilds, so child
// indices and the first solid do not depend on which collider was rebuilt last.
template <class T>
void InsertByRegId(std::vector<T*>& list, T* rec) {
    auto pos = std::lower_bound(list.begin(), list.end(), rec,
                                [](const T* x, const T* y) { return x->regId < y->regId; });
    list.insert(pos, rec);
}

// Bullet's damping keeps (1 - d)^dt of the velocity per step; drag keeps 1 - drag * dt (see Rigidbody.h).
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // With drag 0.5 and a step of 0.02 s, keep is 0.99 and the result is 1 - 0.99^50, about 0.395;
    // Bullet then raises 0.605 to the power 0.02 and arrives at 0.99 again. Drag of 50 or more at
    // that step stops the body at once.
    float keep = 1.0f - drag * dt;
    if (keep <= 0) return 1;
    return 1.0f - std::pow(keep, 1.0f / dt);
}

btVector3 LinearFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
btVector3 AngularFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

bool NonZero(Vector3 v) { return v.x != 0 || v.y != 0 || v.z != 0; }

}  // namespace

// Takes the place of Bullet's own group and mask test, which is why objects are added with the
// default groups; the verdict comes from PairAllowed.
bool WorldImpl::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return world->PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
}

WorldImpl::WorldImpl() {
    filter.world = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    // Static objects sleep; only what moves needs its bounds refreshed each step (moved statics are refreshed
    // by SyncTransforms).
    world.setForceUpdateAllAabbs(false);
    // The collision matrix starts as content/settings.json says; Physics::IgnoreLayerCollision changes it
    // later.
    const ContentSettings& settings = ContentSettings::Current();
    // Bit b of collides[a] says whether layers a and b touch. Layers are limited to 0..31 so that
    // they fit the word.
    for (int a = 0; a < 32; ++a) {
        collides[a] = 0;
        for (int b = 0; b < 32; ++b)
            if (settings.LayersCollide(a, b)) collides[a] |= 1u << b;
    }
    g_previousChildCallback = gCompoundChildShapePairCallback;
    g_previousCompoundCallback = gCompoundCompoundChildShapePairCallback;
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

WorldImpl::~WorldImpl() {
    // Components normally leave before the world goes (the engine destroys objects first); whatever is left
    // is taken out of Bullet before the records are freed.
    for (auto& b : bodies_)
        if (b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& c : colliders_)
        if (c->object && c->object->getBroadphaseHandle()) world.removeCollisionObject(c->object.get());
    // Clearing the slots keeps components that outlive the world from indexing records that are
    // about to be freed.
    for (auto& c : colliders_)
        if (c->component) c->component->slot_ = -1;
    for (auto& b : bodies_)
        if (b->component) b->component->slot_ = -1;
    for (Collider2D* c : colliders2d) c->slot_ = -1;
    // Bodies go before colliders, as their Bullet bodies and compounds point at shapes the
    // collider records own.
    bodies_.clear();
    colliders_.clear();
    gCompoundChildShapePairCallback = g_previousChildCallback;
    gCompoundCompoundChildShapePairCallback = g_previousCompoundCallback;
}

// ---------------------------------------------------------------------------------------------- registration

void WorldImpl::AddCollider(Collider& c) {
    // A slot of zero or more means registered, so a second call changes nothing.
    if (c.slot_ >= 0) return;
    int slot;
    if (!freeColliders_.empty()) {
        slot = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        slot = static_cast<int>(colliders_.size());
        // Records are allocated one by one so that their addresses stay put when the vector grows;
        // Bullet's user pointers and the bodies' lists refer to them directly.
        colliders_.push_back(std::make_unique<ColliderRec>());
    }
    ColliderRec& r = *colliders_[static_cast<size_t>(slot)];
    ++recordEpoch_;
    r.component = &c;
    r.xf = &c.transform();
    r.go = &c.gameObject();
    r.slot = slot;
    // Slots are reused but these ids are not, so a collider that takes over a slot can be told
    // from its predecessor.
    r.regId = ++nextRegId_;
    r.dirty = true;
    c.slot_ = slot;
    c.regId_ = r.regId;
    // Nothing is built yet; the next Flush reads the component's settings and transform as they
    // are then.
    structureDirty_ = true;
}

void WorldImpl::RemoveCollider(Collider& c) {
    ColliderRec* r = Rec(c);
    if (!r) return;
    // Must come first: it needs the record's object, body and shape while they still exist.
    Detach(*r);
    ++recordEpoch_;
    // The owning body may still point at this shape until it is rebuilt, so the shape is parked
    // and freed at the end of Flush.
    if (r->shape) graveyard_.push_back(std::move(r->shape));
    int slot = r->slot;
    *r = ColliderRec{};
    // The reset wiped the slot number; it is put back because the record stays in place for its
    // next user.
    r->slot = slot;
    freeColliders_.push_back(slot);
    c.slot_ = -1;
}

// Only marks the record, so several changes between two flushes cost a single rebuild.
void WorldImpl::ColliderChanged(Collider& c) {
    if (ColliderRec* r = Rec(c)) {
        r->dirty = true;
        structureDirty_ = true;
    }
}

BodyRec* WorldImpl::Rec(const Rigidbody& r) {
    return r.slot_ >= 0 ? bodies_[static_cast<size_t>(r.slot_)].get() : nullptr;
}

// Null until the first Flush has built the body. A body taken out for a rebuild is still returned,
// with its last pose and velocity.
btRigidBody* WorldImpl::SimBody(const Rigidbody& r) {
    BodyRec* b = Rec(r);
    return b && b->built ? b->body.get() : nullptr;
}

void WorldImpl::AddBody(Rigidbody& r) {
    if (r.slot_ >= 0) return;
    int slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = static_cast<int>(bodies_.size());
        bodies_.push_back(std::make_unique<BodyRec>());
    }
    BodyRec& b = *bodies_[static_cast<size_t>(slot)];
    b.component = &r;
    b.xf = &r.transform();
    b.go = &r.gameObject();
    b.slot = slot;
    b.dirty = true;
    r.slot_ = slot;
    structureDirty_ = true;
    // Colliders below that had no body (or an outer one) now belong to this one.
    MarkSubtree(r.gameObject());
}

// Takes the body out of the simulation and frees its colliders to find a new owner. On the next
// Flush they join a Rigidbody further up the hierarchy, or become static if there is none.
void WorldImpl::RemoveBody(Rigidbody& r) {
    BodyRec* b = Rec(r);
    if (!b) return;
    TakeBodyOut(*b);
    ++recordEpoch_;
    for (ColliderRec* c : b->solids) {
        c->body = nullptr;
        c->childIndex = -1;
        c->dirty = true;
    }
    // Triggers have collision objects of their own, which TakeBodyOut does not touch, so they are
    // removed here and rebuilt later.
    for (ColliderRec* c : b->triggers) {
        if (c->object && c->object->getBroadphaseHandle()) {
            MaterializeContacts();
            world.removeCollisionObject(c->object.get());
        }
        c->object.reset();
        c->body = nullptr;
        c->dirty = true;
    }
    structureDirty_ = true;
    if (b->compound) graveyard_.push_back(std::move(b->compound));
    // The reset below destroys the Bullet body, which must have left the world by then.
    int slot = b->slot;
    *b = BodyRec{};
    b->slot = slot;
    freeBodies_.push_back(slot);
    r.slot_ = -1;
    // A body that comes back starts at rest with nothing pending.
    r.velocity_ = r.angularVelocity_ = {};
    r.force_ = r.impulse_ = r.acceleration_ = r.velocityChange_ = {};
    r.torque_ = r.torqueImpulse_ = r.angularAcceleration_ = r.angularVelocityChange_ = {};
    r.hasMovePosition_ = r.hasMoveRotation_ = false;
    r.pendingInput_ = false;
}

// Chooses between a rebuild at the next Flush and changing the live body in place, which keeps its
// contacts. The body is woken in the second case, since a sleeping one would not respond to the
// new settings.
void WorldImpl::BodyChanged(Rigidbody& r, bool rebuild) {
    BodyRec* b = Rec(r);
    if (!b) return;
    if (rebuild || !b->built) {
        TakeBodyOut(*b);
        // Bullet keeps the filter's verdict per pair; the body's triggers are judged again with it.
        for (ColliderRec* c : b->triggers) c->dirty = true;
        return;
    }
    ApplyBodySettings(*b);
    b->body->activate(true);
}

// Puts the transform's pose into Bullet at once instead of at the next sync. A body not built yet
// needs nothing, as its first build reads the transform.
void WorldImpl::TeleportBody(Rigidbody& r) {
    BodyRec* b = Rec(r);
    if (!b || !b->built) return;
    Transform& t = r.transform();
    Quaternion rot = t.rotation();
    // Bullet's origin is the centre of mass, not the object's position: an unrotated object at (2,
    // 0, 0) with com (0, 1, 0) sits at (2, 1, 0) there.
    b->body->setCenterOfMassTransform(btTransform(ToBt(rot), ToBt(t.position() + rot * b->com)));
    // Recording the version keeps the next sync from taking this pose for another change.
    b->writtenVersion = t.poseVersion();
    b->lazyWritten = false;
    if (!b->kinematic) b->body->activate(true);
    if (b->inWorld) world.updateSingleAabb(b->body.get());
}

void WorldImpl::MarkSubtree(GameObject& go) {
    go.ForEachInTree(
        [this](GameObject& g) {
            for (auto& comp : g.components())
                if (auto* c = ObjectCast<Collider>(comp.get()))
                    if (ColliderRec* r = Rec(*c)) {
                        r->dirty = true;
                        structureDirty_ = true;
                    }
        },
        false);
}

void WorldImpl::Add2D(Collider2D& c) {
    if (c.slot_ >= 0) return;
    // Just a flag for being registered, not an index: 2D colliders are kept in a plain list and
    // removed by search.
    c.slot_ = 0;
    colliders2d.push_back(&c);
}

void WorldImpl::Remove2D(Collider2D& c) {
    if (c.slot_ < 0) return;
    c.slot_ = -1;
    colliders2d.erase(std::remove(colliders2d.begin(), colliders2d.end(), &c), colliders2d.end());
}

// -------------------------------------------------------------------------------------------------- settings

void WorldImpl::SetGravity(Vector3 g) {
    gravity = g;
    world.setGravity(ToBt(g));
    for (auto& b : bodies_)
        if (b->component && b->built) {
            // Bodies opt out of the world's gravity, so each one has to be given the new value.
            // Sleeping bodies are woken or they would go on hanging under the old one.
            b->body->setGravity(b->component->useGravity_ ? ToBt(g) : btVector3(0, 0, 0));
            if (!b->kinematic) b->body->activate(true);
        }
}

void WorldImpl::SetLayerCollision(int a, int b, bool collide) {
    // The matrix is kept symmetric: for layers 3 and 5, bit 5 is changed in row 3 and bit 3 in row
    // 5. Both layers must lie in 0..31.
    uint32_t ba = 1u << b, bb = 1u << a;
    if (collide) {
        collides[a] |= ba;
        collides[b] |= bb;
    } else {
        collides[a] &= ~ba;
        collides[b] &= ~bb;
    }
    // Bullet caches the filter's verdict per pair: rebuild everything so every pair is judged again.
    for (auto& c : colliders_)
        if (c->component) c->dirty = true;
    structureDirty_ = true;
}

// -------------------------------------------------------------------------------------------------- building

BodyRec* WorldImpl::ResolveBody(const Collider& c) const {
    // The search starts at the collider's own object and the nearest registered Rigidbody wins.
    // One that is not registered is passed over and the walk goes on to its ancestors.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>())
            if (rb->slot_ >= 0) return bodies_[static_cast<size_t>(rb->slot_)].get();
    return nullptr;
}

// Wakes sleeping dynamic bodies that touch or nearly touch an object about to leave, move or
// arrive. Bullet does not do this by itself, and a stack would stay in the air after its support
// is gone.
void WorldImpl::WakeAround(const btCollisionObject& obj) {
    // Objects outside the world have no neighbours to look up, and triggers hold nothing up.
    if (!obj.getBroadphaseHandle() || !obj.hasContactResponse()) return;
    struct Waker : btBroadphaseAabbCallback {
        const btCollisionObject* self = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o != self && o->getActivationState() == ISLAND_SLEEPING && !o->isStaticOrKinematicObject())
                o->activate(true);
            return true;
        }
    } waker;
    waker.self = &obj;
    // Resting bodies can sit slightly apart, so the search box is widened by 0.05 on every side.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    btVector3 mn, mx;
    obj.getCollisionShape()->getAabb(obj.getWorldTransform(), mn, mx);
    broadphase.aabbTest(mn - margin, mx + margin, waker);
}

// Removes the body from Bullet and marks it for rebuilding, but keeps the btRigidBody so that
// RebuildBody can still read its velocity. Harmless to repeat on a body that is already out.
void WorldImpl::TakeBodyOut(BodyRec& b) {
    ++recordEpoch_;
    if (b.inWorld) {
        MaterializeContacts();  // Bullet frees the body's manifolds
        // Has to precede the removal, which takes away the broadphase handle WakeAround depends
        // on.
        WakeAround(*b.body);
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    b.dirty = true;
    structureDirty_ = true;
}

// Severs a collider from Bullet and from its body, leaving the shape to the caller. Both
// RemoveCollider and RebuildCollider start from here.
void WorldImpl::Detach(ColliderRec& rec) {
    ++recordEpoch_;
    if (rec.object) {
        if (rec.object->getBroadphaseHandle()) {
            MaterializeContacts();  // Bullet frees the object's manifolds
            WakeAround(*rec.object);
            world.removeCollisionObject(rec.object.get());
        }
        rec.object.reset();
    }
    if (rec.body) {
        BodyRec& b = *rec.body;
        auto drop = [&](std::vector<ColliderRec*>& list) {
            auto it = std::find(list.begin(), list.end(), &rec);
            if (it == list.end()) return false;
            list.erase(it);
            return true;
        };
        // Losing a solid changes the body's shape and mass distribution, so the body must be
        // rebuilt. Losing a trigger does not affect it.
        if (drop(b.solids)) TakeBodyOut(b);
        drop(b.triggers);
        rec.body = nullptr;
    }
    rec.childIndex = -1;
}

// Carries rotation and centre only, because scale is already part of the shape.
btTransform WorldImpl::ColliderWorldTransform(const ColliderRec& rec) const {
    const Transform& t = rec.component->transform();
    return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(rec.desc.center)));
}

// Gives the pose Bullet is working with, which can differ from the transform until the next sync.
// The collider's own object comes first, then its place in the body, and the transform serves only
// when neither exists.
btTransform WorldImpl::ShapeWorldTransform(const ColliderRec& rec) const {
    if (rec.object) return rec.object->getWorldTransform();
    if (rec.body && rec.body->built) {
        const btTransform& bt = rec.body->body->getWorldTransform();
        if (rec.body->compound && rec.childIndex >= 0 &&
            rec.childIndex < rec.body->compound->getNumChildShapes())
            return bt * rec.body->compound->getChildTransform(rec.childIndex);
        return bt;
    }
    return ColliderWorldTransform(rec);
}

// Rereads everything about a collider from its component and puts it back in one of three roles:
// part of a body's shape, a trigger object carried by a body, or a static object or trigger.
void WorldImpl::RebuildCollider(ColliderRec& rec) {
    Detach(rec);
    ++recordEpoch_;
    rec.dirty = false;
    Collider& c = *rec.component;
    GameObject& go = c.gameObject();
    if (rec.built && rec.trigger != c.isTrigger()) {
        // A trigger turned solid (or back) is another kind of collider: its old pairs end without an Exit.
        rec.regId = c.regId_ = ++nextRegId_;
    }
    rec.built = true;
    rec.quietVersion = rec.loudVersion = ~0ull;
    rec.trigger = c.isTrigger();
    // Clamped because the layer is used both as an index into the matrix and as a shift count.
    rec.layer = std::clamp(go.layer(), 0, 31);
    rec.collideMask = collides[rec.layer];
    // Found before the shape is made, since a mesh owned by a body has to be built as a convex
    // hull.
    BodyRec* body = ResolveBody(c);
    rec.desc = ShapeDesc{};
    c.DescribeShape(rec.desc);
    if (body && rec.desc.kind == ShapeDesc::Kind::Mesh) rec.desc.convex = true;  // see MeshCollider.h
    // SyncTransforms compares magnitudes in the same way, so flipping only the sign of an axis
    // causes no rebuild.
    rec.scale = Abs(c.transform().lossyScale());
    if (rec.shape) graveyard_.push_back(std::move(rec.shape));
    BuildShape(rec);
    rec.poseVersion = c.transform().poseVersion();
    // Without a shape the collider stays registered but has no presence in Bullet; a later change
    // marks it dirty and it is tried again.
    if (!rec.shape) return;
    // ChildShapesMayTouch finds the layer and mask of a compound's child through this pointer.
    rec.shape->setUserPointer(&rec);
    rec.onBodyObject = body && &body->component->gameObject() == &go;

    // A solid collider on a body gets no collision object. It joins the body's list, and marking
    // the body dirty lets the second loop of Flush pick it up in the same pass.
    if (body && !rec.trigger) {
        rec.body = body;
        InsertByRegId(body->solids, &rec);
        TakeBodyOut(*body);
        return;
    }
    if (body) {
        rec.body = body;
        InsertByRegId(body->triggers, &rec);
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(rec.shape.get());
    obj->setUserIndex(kUserCollider);
    obj->setUserIndex2(static_cast<int>(rec.regId));
    obj->setUserIndex3(rec.trigger ? 1 : 0);
    obj->setUserPointer(&rec);
    int flags = obj->getCollisionFlags();
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger carried by a body moves every step and must meet static colliders too, so it stays awake;
    // static colliders sleep and are only refreshed when their transform moves.
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    obj->setCollisionFlags(flags);
    obj->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    obj->setFriction(kFriction);
    obj->setRestitution(0);
    // The pose must be set before the object is added, as the broadphase bounds are computed on
    // insertion.
    obj->setWorldTransform(ColliderWorldTransform(rec));
    world.addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rec.object = std::move(obj);
}

namespace {
// Volume used only to weigh colliders against each other when the centre of mass is worked out.
float ShapeVolume(const ColliderRec& c) {
    const btCollisionShape* s = c.shape.get();
    float v = 0;
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            v = 8 * h.x() * h.y() * h.z();
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape*>(s)->getRadius();
            v = 4.0f / 3.0f * Mathf::PI * r * r * r;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(s);
            float r = cap->getRadius();
            v = Mathf::PI * r * r * (2 * cap->getHalfHeight()) + 4.0f / 3.0f * Mathf::PI * r * r * r;
            break;
        }
        // Hulls and other shapes are estimated by their bounding box.
        default: {
            btVector3 mn, mx;
            s->getAabb(btTransform::getIdentity(), mn, mx);
            btVector3 d = mx - mn;
            v = d.x() * d.y() * d.z();
        }
    }
    // The floor gives flat or empty shapes a tiny weight, so RebuildBody's total is above zero
    // whenever there is a solid collider.
    return std::max(v, 1e-9f);
}
}  // namespace

// Copies the Rigidbody's tunable values into Bullet, both after a rebuild and when a setting
// changes on a live body. The collision shape must already be in place because the inertia is
// computed from it.
void WorldImpl::ApplyBodySettings(BodyRec& b) {
    Rigidbody& r = *b.component;
    btRigidBody& body = *b.body;
    float dt = Time::fixedDeltaTime();
    // The conversion depends on the step length, so the damping is right for the fixed step in
    // force at this moment.
    body.setDamping(DampingFor(r.drag_, dt), DampingFor(r.angularDrag_, dt));
    body.setLinearFactor(LinearFactor(r.constraints_));
    body.setAngularFactor(AngularFactor(r.constraints_));
    // Frozen axes keep a zero velocity whatever was set before.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    body.setFriction(kFriction);
    body.setRestitution(0);
    if (!b.kinematic) {
        float mass = std::max(r.mass_, kMinMass);
        btVector3 inertia(0, 0, 0);
        if (!b.solids.empty())
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (mass / 6.0f);  // a unit cube's, for a body without colliders
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
    }
    // After setMassProps: Bullet turns the gravity acceleration into a force with the current mass.
    body.setGravity(r.useGravity_ && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
}

// Assembles a body from its solid colliders and puts it into the world. The shape is laid out
// around the centre of mass, which Bullet takes as the body's origin, and every pose passed in or
// out has to be shifted by b.com.
void WorldImpl::RebuildBody(BodyRec& b) {
    Rigidbody& r = *b.component;
    Transform& t = r.transform();
    TakeBodyOut(b);
    b.dirty = false;

    // Velocity to start with: kept across rebuilds of a dynamic body, the pending one on the first build,
    // zero when the kinematic switch changed.
    btVector3 v(0, 0, 0), w(0, 0, 0);
    if (!r.isKinematic_) {
        if (!b.built) {
            v = ToBt(r.velocity_);
            w = ToBt(r.angularVelocity_);
        } else if (!b.kinematic) {
            v = b.body->getLinearVelocity();
            w = b.body->getAngularVelocity();
        }
    }
    // The pending velocity is used up here; from now on the Bullet body holds the real one.
    r.velocity_ = r.angularVelocity_ = {};

    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    Quaternion inv = Quaternion::Inverse(rot);
    float total = 0;
    Vector3 acc;
    for (ColliderRec* c : b.solids) {
        Transform& ct = c->component->transform();
        // Offsets are measured in the body's rotated frame but in world units, so any scale of the
        // hierarchy is already included.
        c->localPos = inv * (ct.TransformPoint(c->desc.center) - pos);
        c->localRot = (inv * ct.rotation()).normalized();
        c->poseVersion = ct.poseVersion();
        float vol = ShapeVolume(*c);
        acc += c->localPos * vol;
        total += vol;
    }
    // The mean is weighted by volume: a collider of volume 1 at x = 0 and one of volume 3 at x = 4
    // put the centre at x = 3. Without colliders it stays at the object's position.
    b.com = total > 0 ? acc / total : Vector3{};

    // The Bullet body refers to the old compound until setCollisionShape below, so it may not be
    // freed yet.
    if (b.compound) graveyard_.push_back(std::move(b.compound));
    btCollisionShape* shape = nullptr;
    if (b.solids.size() == 1 && b.solids[0]->onBodyObject) {
        // The common case (one collider on the body's object): its shape is the body's, centred on it.
        b.com = b.solids[0]->localPos;
        b.solids[0]->childIndex = 0;
        shape = b.solids[0]->shape.get();
    } else {
        // Also covers a body without colliders, which gets an empty compound because Bullet
        // requires some shape.
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRec* c = b.solids[i];
            b.compound->addChildShape(btTransform(ToBt(c->localRot), ToBt(c->localPos - b.com)),
                                      c->shape.get());
            c->childIndex = static_cast<int>(i);
        }
        shape = b.compound.get();
    }

    b.kinematic = r.isKinematic_;
    b.detect = r.detectCollisions_;
    // The same Bullet body is reused across rebuilds, so only the first build creates it and its
    // lasting flags and pointers.
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(kUserBody);
        b.body->setUserPointer(&b);
        // Otherwise addRigidBody would overwrite the gravity chosen for this body with the
        // world's.
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    } else {
        b.body->setCollisionShape(shape);
    }
    btRigidBody& body = *b.body;
    // With a single direct shape the body can name its collider by id; 0 means that the child has
    // to be looked up in the compound.
    body.setUserIndex2(b.compound || b.solids.empty() ? 0 : static_cast<int>(b.solids[0]->regId));
    body.setUserIndex3(0);
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // setMassProps(0) marks a body static; a kinematic one must stay in Bullet's list of moving bodies.
    body.setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
    body.setCenterOfMassTransform(btTransform(ToBt(rot), ToBt(pos + rot * b.com)));
    ApplyBodySettings(b);
    if (b.kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Comes after ApplyBodySettings so that the restored velocity is filtered by the current
        // frozen axes.
        body.setLinearVelocity(v * body.getLinearFactor());
        body.setAngularVelocity(w * body.getAngularFactor());
    }

    // The union over all solids is a coarse test: the pair is kept if any child could touch, and
    // single children are judged later.
    b.layerBits = 0;
    b.collideMask = 0;
    for (ColliderRec* c : b.solids) {
        b.layerBits |= 1u << c->layer;
        b.collideMask |= c->collideMask;
    }
    // A body without colliders takes its object's layer; with no bits set, SyncTransforms would
    // find it outside every scope.
    if (b.solids.empty()) {
        int layer = std::clamp(r.gameObject().layer(), 0, 31);
        b.layerBits = 1u << layer;
        b.collideMask = collides[layer];
    }

    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Forcing is required because the ordinary setter cannot leave DISABLE_DEACTIVATION, which a
    // body that used to be kinematic still carries.
    body.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
    b.inWorld = true;
    b.built = true;
    b.writtenVersion = t.poseVersion();
    b.lazyWritten = false;
}

void WorldImpl::Flush() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    // Colliders go first: rebuilding a solid one marks its body dirty, and the body loop then sees
    // the finished shapes.
    for (auto& c : colliders_)
        if (c->component && c->dirty) RebuildCollider(*c);
    for (auto& b : bodies_)
        if (b->component && b->dirty) RebuildBody(*b);
    // By now the rebuilt bodies point at their new shapes, so the parked ones can go. They go
    // before the mesh cache is trimmed because a scaled mesh shape refers to a tree stored there.
    graveyard_.clear();
    for (auto it = meshCache_.begin(); it != meshCache_.end();) {
        // A count of one means that only the cache itself still holds the data.
        if (it->second.use_count() == 1)
            it = meshCache_.erase(it);
        else
            ++it;
    }
}

// ------------------------------------------------------------------------------------------------------ sync

void WorldImpl::SyncTransforms(SyncScope scope) {
    // Brings records up to date first, so the loops below compare poses only against objects that
    // have been built.
    Flush();
    // Bounds of an awake object are refreshed by Bullet at the start of the step; the step's sync leaves
    // them to it (each refresh also searches the broadphase for new pairs, so doing it twice costs).
    auto refresh = [this, &scope](btCollisionObject* obj) {
        if (!scope.forStep || !obj->isActive()) world.updateSingleAabb(obj);
    };
    const uint64_t layers = Engine::Get().layerVersion();
    // Layers of single objects are compared only after some layer in the engine changed, which the
    // version counter shows.
    const bool checkLayers = layers != syncedLayers_;
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        if (!b.component || !b.inWorld) continue;
        // A body the query cannot meet keeps its old pose in Bullet until a sync that covers it.
        const bool inScope = (b.layerBits & scope.mask) != 0;
        Transform& t = *b.xf;
        Vector3 pos;
        Quaternion rot;
        bool havePose = false;
        // Untouched since the step wrote it: the body and its object's transform (and so the colliders on
        // that object) agree.
        const bool untouched = b.lazyWritten && !t.parent() && t.ownChanges() == b.writtenChanges;
        // A body using its only collider's shape directly has that collider on its own object.
        if (untouched && !checkLayers && !b.compound) continue;
        if (inScope && !untouched) {
            uint32_t v = t.poseVersion();
            // After a lazy write the recorded version was not updated and proves nothing, so the
            // pose is sent whenever the transform no longer counts as untouched.
            if (v != b.writtenVersion || b.lazyWritten) {
                b.writtenVersion = v;
                b.lazyWritten = false;
                pos = t.position();
                rot = t.rotation();
                havePose = true;
                btTransform target(ToBt(rot), ToBt(pos + rot * b.com));
                if (b.kinematic) {
                    // Only the pose: Bullet derives the sweep velocity from the previous one at the next step.
                    b.body->setWorldTransform(target);
                } else {
                    b.body->setCenterOfMassTransform(target);
                    b.body->activate(true);
                }
                refresh(b.body.get());
            }
        }
        for (ColliderRec* c : b.solids) {
            Transform& ct = *c->xf;
            // Checked ahead of the scope test, since syncedLayers_ is declared current at the end
            // and a skipped change would not be noticed again.
            if (checkLayers && c->go->layer() != c->layer) {
                c->dirty = structureDirty_ = true;
                continue;
            }
            if (!inScope || (untouched && c->onBodyObject)) continue;
            uint32_t cv = ct.poseVersion();
            if (cv == c->poseVersion) continue;
            c->poseVersion = cv;
            // Scale is built into the shape, so a change needs a rebuild and not just a new pose.
            if (Differs(Abs(ct.lossyScale()), c->scale)) {
                c->dirty = structureDirty_ = true;
                continue;
            }
            if (c->onBodyObject || !b.compound) continue;
            // The body's pose is read at most once, and only if some child needs it.
            if (!havePose) {
                pos = t.position();
                rot = t.rotation();
                havePose = true;
            }
            // A child collider moved relative to its body (an animated limb): move the compound child.
            Quaternion inv = Quaternion::Inverse(rot);
            Vector3 lp = inv * (ct.TransformPoint(c->desc.center) - pos);
            Quaternion lr = (inv * ct.rotation()).normalized();
            // When the whole body moves, the child's version changes too but its local pose stays
            // equal apart from rounding, which the tolerance absorbs.
            if (Differs(lp, c->localPos) || Differs(lr, c->localRot)) {
                c->localPos = lp;
                c->localRot = lr;
                // The centre of mass remains as RebuildBody set it; only the child shifts around
                // it.
                b.compound->updateChildTransform(c->childIndex, btTransform(ToBt(lr), ToBt(lp - b.com)),
                                                 true);
                if (!b.kinematic) b.body->activate(true);
                refresh(b.body.get());
            }
        }
    }
    // Lists the colliders with a collision object of their own, so that each sync need not scan
    // all records. Every change to the records raises the epoch and so renews the list before a
    // stale pointer is followed.
    if (objectCollidersEpoch_ != recordEpoch_) {
        objectColliders_.clear();
        for (auto& cp : colliders_)
            if (cp->component && cp->object) objectColliders_.push_back(cp.get());
        objectCollidersEpoch_ = recordEpoch_;
    }
    for (ColliderRec* cp : objectColliders_) {
        ColliderRec& c = *cp;
        if (checkLayers && c.go->layer() != c.layer) {
            c.dirty = structureDirty_ = true;
            continue;
        }
        // A skipped collider keeps its old poseVersion, so the next sync that covers it still sees
        // the move.
        if (!((scope.mask >> c.layer) & 1u) || (c.trigger && !scope.triggers)) continue;
        Transform& ct = *c.xf;
        uint32_t v = ct.poseVersion();
        if (v == c.poseVersion) continue;
        c.poseVersion = v;
        if (Differs(Abs(ct.lossyScale()), c.scale)) {
            c.dirty = structureDirty_ = true;
            continue;
        }
        if (!c.body) WakeAround(*c.object);  // what rested on it, at the old place
        c.object->setWorldTransform(ColliderWorldTransform(c));
        if (c.body) {
            refresh(c.object.get());
        } else {
            // Static objects sleep and Bullet does not refresh sleeping bounds, so this is done
            // directly even during a step.
            world.updateSingleAabb(c.object.get());
            WakeAround(*c.object);  // what it now meets
        }
    }
    syncedLayers_ = layers;
    // Rebuilds read the transforms (and layers) themselves.
    Flush();
}

// ------------------------------------------------------------------------------------------------------ step

void WorldImpl::Step(float dt) {
    // Runs one fixed step in a strict order: sync, apply inputs, simulate, write back, report.
    // Syncing first lets changes made to transforms since the last step take effect before forces
    // are applied.
    ++steps;
    SyncScope all;
    all.forStep = true;
    SyncTransforms(all);
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        if (!b.component || !b.inWorld) continue;
        Rigidbody& r = *b.component;
        btRigidBody& body = *b.body;
        const bool pending = r.pendingInput_;
        r.pendingInput_ = false;
        if (pending && (r.hasMovePosition_ || r.hasMoveRotation_)) {
            const btTransform& cur = body.getWorldTransform();
            Quaternion curRot = FromBt(cur.getRotation());
            Quaternion rot = r.hasMoveRotation_ ? r.moveRotation_.normalized() : curRot;
            // When only a rotation was asked for, the object's position is recovered from Bullet's
            // centre of mass, so the object turns about its own origin.
            Vector3 pos = r.hasMovePosition_ ? r.movePosition_ : FromBt(cur.getOrigin()) - curRot * b.com;
            btTransform target(ToBt(rot), ToBt(pos + rot * b.com));
            if (b.kinematic) {
                body.setWorldTransform(target);
            } else {
                body.setCenterOfMassTransform(target);
                body.activate(true);
            }
            r.hasMovePosition_ = r.hasMoveRotation_ = false;
            // A kinematic body is written back only after such a move; otherwise its transform is
            // already the source of its pose.
            b.pendingWrite = true;
        }
        if (b.kinematic) {
            if (pending) {
                // Forces do not act on kinematic bodies. They are dropped so that they cannot
                // build up and fire when the body turns dynamic.
                r.force_ = r.impulse_ = r.acceleration_ = r.velocityChange_ = {};
                r.torque_ = r.torqueImpulse_ = r.angularAcceleration_ = r.angularVelocityChange_ = {};
            }
            // The interpolation pose still holds the previous step's position, so the difference
            // is the distance covered: 0.1 m in a step of 0.02 s gives 5 m/s.
            btVector3 d =
                body.getWorldTransform().getOrigin() - body.getInterpolationWorldTransform().getOrigin();
            b.stepVelocity = dt > 0 ? FromBt(d / dt) : Vector3{};
            b.wasActive = true;
            continue;
        }
        // Forces are all zero unless something pushed the body since the last step.
        bool pushed = false;
        if (pending) {
            if (NonZero(r.force_)) {
                body.applyCentralForce(ToBt(r.force_));
                pushed = true;
            }
            if (NonZero(r.impulse_)) {
                body.applyCentralImpulse(ToBt(r.impulse_));
                pushed = true;
            }
            // Accelerations and velocity changes ignore mass and so go straight into the velocity:
            // 10 m/s² over 0.02 s adds 0.2 m/s. Forces and impulses go through Bullet, which
            // divides by the mass.
            Vector3 dv = r.acceleration_ * dt + r.velocityChange_;
            if (NonZero(dv)) {
                // Bullet does not apply the factor when a velocity is set, so frozen axes are
                // masked here.
                body.setLinearVelocity(body.getLinearVelocity() + ToBt(dv) * body.getLinearFactor());
                pushed = true;
            }
            if (NonZero(r.torque_)) {
                body.applyTorque(ToBt(r.torque_));
                pushed = true;
            }
            if (NonZero(r.torqueImpulse_)) {
                body.applyTorqueImpulse(ToBt(r.torqueImpulse_));
                pushed = true;
            }
            Vector3 dw = r.angularAcceleration_ * dt + r.angularVelocityChange_;
            if (NonZero(dw)) {
                body.setAngularVelocity(body.getAngularVelocity() + ToBt(dw) * body.getAngularFactor());
                pushed = true;
            }
            r.force_ = r.impulse_ = r.acceleration_ = r.velocityChange_ = {};
            r.torque_ = r.torqueImpulse_ = r.angularAcceleration_ = r.angularVelocityChange_ = {};
        }
        if (pushed) body.activate(true);
        // Noted before the simulation, which may put the body to sleep; the write-back below
        // relies on it. The velocity taken next is likewise the one before contacts are solved.
        b.wasActive = body.isActive();
        b.stepVelocity = FromBt(body.getLinearVelocity());
    }

    // Zero substeps make Bullet advance exactly once by dt, without accumulating time or
    // interpolating poses.
    world.stepSimulation(dt, 0, dt);
    // Bullet refreshes bounds before it moves the bodies, so after the step they lag behind the
    // new poses.
    aabbsStale_ = true;

    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        if (!b.component || !b.inWorld) continue;
        btRigidBody& body = *b.body;
        // A body that fell asleep during this step still moved in it.
        bool write = b.kinematic ? b.pendingWrite : (b.wasActive || body.isActive());
        b.pendingWrite = false;
        if (!write) continue;
        const btTransform& T = body.getWorldTransform();
        Quaternion rot = FromBt(T.getRotation());
        Transform& t = *b.xf;
        Vector3 origin = FromBt(T.getOrigin());
        // Undoes the shift made on the way in: Bullet's (2, 1, 0) with com (0, 1, 0) and no
        // rotation becomes the position (2, 0, 0).
        t.SetPositionAndRotation(b.com == Vector3{} ? origin : origin - rot * b.com, rot);
        // A root's world pose is its local one: whether it changes after this is seen from the transform's
        // own changes, so its world matrix is made only when something reads it.
        if (!t.parent()) {
            b.lazyWritten = true;
            b.writtenChanges = t.ownChanges();
        } else {
            // Under a parent the world pose can change without the transform's own changes, so the
            // full version is recorded instead.
            b.writtenVersion = t.poseVersion();
            b.lazyWritten = false;
        }
    }

    // Both calls follow the write-back, so the transforms already hold the new poses when contacts
    // are gathered and reports go out.
    CollectContacts();
    DeliverReports();
}

}  // namespace physics
}  // namespace engine
