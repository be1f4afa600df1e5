// WorldImpl (internal to engine/physics; the only header that includes Bullet): the records behind colliders
// and bodies, the Bullet world, the contact-pair table and the queries. Components reach it through
// PhysicsWorld::impl(); nothing outside engine/physics includes this header.
//
// Records and their invariants:
// - A ColliderRec exists while its collider is in the world (enabled, object active). Its Bullet shape is
//   built for the collider's current description and lossyScale. It is either a child of its body's shape
//   (solid collider with a body) or owns a collision object (static collider, or any trigger). Records and
//   their objects are kept in slabs with stable addresses; a freed slot has component == nullptr.
// - A BodyRec exists while its Rigidbody is in the world. Its btRigidBody uses the single solid collider's
//   shape directly when that collider sits on the body's own object, else a compound of all solid colliders
//   (an empty compound when there are none). solids/triggers list the attached colliders by regId.
// - Structural changes only mark records dirty; Flush() rebuilds them before the next step or query. While a
//   body is dirty it is out of the Bullet world, so Bullet never sees a shape that is about to be replaced,
//   and replaced shapes are kept alive until the flush ends.
// - Contact pairs are keyed by the regIds of their two colliders; a pair whose collider has left the world
//   (its slot freed or reused under a new regId) is dropped without a report.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeDesc.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Mesh;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// btCollisionObject user index: what the user pointer points at. So that contact collection need not visit
// the records, user index 2 holds the regId of the object's single collider (0 for a compound or empty body)
// and user index 3 is 1 when that collider is a trigger.
enum : int { kUserNone = 0, kUserCollider = 1, kUserBody = 2 };

struct BodyRec;

// Triangle data of one mesh version, shared by every collider that uses it.
struct MeshShapeData {
    std::shared_ptr<const Mesh> mesh;  // keeps the mesh (and so the cache key) alive
    uint64_t version = 0;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;  // built on first static use
    std::vector<btVector3> hull;                  // reduced hull points, built on first convex use
};

struct ColliderRec {
    Collider* component = nullptr;  // null: free slot
    Transform* xf = nullptr;        // the component's transform and object (fixed for its life)
    GameObject* go = nullptr;
    uint32_t regId = 0;
    int slot = -1;
    bool dirty = true;
    bool built = false;
    bool trigger = false;
    int layer = 0;
    uint32_t collideMask = ~0u;  // layers this collider may touch
    BodyRec* body = nullptr;
    ShapeDesc desc;
    Vector3 scale;                              // |lossyScale| the shape was built for
    std::shared_ptr<MeshShapeData> mesh;        // declared before `shape`, which may point into it
    std::unique_ptr<btCollisionShape> shape;    // null: nothing to simulate (a mesh collider without a mesh)
    std::unique_ptr<btCollisionObject> object;  // own object (static colliders and triggers)
    int childIndex = -1;                        // index in the body's compound, -1 otherwise
    bool onBodyObject = false;                  // the collider sits on its body's own object
    uint32_t poseVersion = ~0u;                 // transform version last taken over
    Vector3 localPos;                           // compound children: pose in the body object's frame
    Quaternion localRot;
    // Engine::componentVersion() when the object was last seen to have no report receivers (none since), and
    // when it was last seen to have some.
    uint64_t quietVersion = ~0ull;
    uint64_t loudVersion = ~0ull;
    // The report receivers on the collider's own object, as of Engine::componentVersion() `receiversAt`.
    std::vector<Ref<Component>> receivers;
    uint64_t receiversAt = ~0ull;
};

struct BodyRec {
    Rigidbody* component = nullptr;  // null: free slot
    Transform* xf = nullptr;
    GameObject* go = nullptr;
    int slot = -1;
    bool dirty = true;
    bool inWorld = false;
    bool built = false;
    bool kinematic = false;  // as built
    bool detect = true;      // detectCollisions as built
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // null when the single collider's shape is used directly
    std::vector<ColliderRec*> solids;           // in the order of the compound's children
    std::vector<ColliderRec*> triggers;
    Vector3 com;  // centre of mass in the object's (rotated, unscaled) frame
    uint32_t writtenVersion = ~0u;
    // The step wrote the pose of a root object without asking for its world matrix: until the transform's
    // own changes move on from `writtenChanges`, the body and its transform still agree.
    bool lazyWritten = false;
    uint32_t writtenChanges = 0;
    bool pendingWrite = false;  // a MovePosition/MoveRotation to write back after the step
    bool wasActive = false;
    uint32_t layerBits = 0, collideMask = 0;
    Vector3 stepVelocity;           // linear velocity at the start of the current step (contact reports)
    uint64_t quietVersion = ~0ull;  // as ColliderRec::quietVersion, for the body's object
    uint64_t loudVersion = ~0ull;
};

// One pair of touching colliders. A has the lower regId.
struct ContactData {
    Vector3 point, normal;  // normal points towards A
    float separation = 0;
};
struct PairState {
    uint64_t key = 0;
    uint32_t idA = 0, idB = 0;
    int slotA = -1, slotB = -1;
    bool trigger = false;
    uint32_t seenStep = 0;
    // This step's contacts (collision pairs only): stepContacts_[contactFirst, + contactCount), plus entries
    // of scatteredContacts_ when points of the pair did not arrive one after another.
    uint32_t contactFirst = 0, contactCount = 0;
    bool scattered = false;
    // No side had a report receiver when the step's contacts were collected: the points are taken from the
    // manifolds only if a report needs them after all (a receiver added by a callback of this step).
    bool deferred = false;
    // Whether neither side has a report receiver, as of Engine::componentVersion() `quietAt` and the world's
    // recordEpoch_ `quietEpoch` (a rebuild can hand a collider to another body).
    bool quiet = false;
    uint32_t quietEpoch = 0;
    uint64_t quietAt = ~0ull;
    Vector3 impulse;  // on A, this step
};

enum class ReportKind { Enter, Stay, Exit };

// Pair key -> pair slot, open addressing. Keys are never 0 (regIds start at 1), so 0 marks a free cell;
// erasing uses backward shifting, so there are no tombstones.
class PairMap {
public:
    static constexpr uint32_t kNone = ~0u;
    uint32_t Find(uint64_t key) const {
        if (cells_.empty()) return kNone;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            if (cells_[i].key == key) return cells_[i].value;
            if (cells_[i].key == 0) return kNone;
        }
    }
    void Insert(uint64_t key, uint32_t value) {
        if ((count_ + 1) * 2 > cells_.size()) Grow();
        size_t i = Home(key);
        while (cells_[i].key != 0 && cells_[i].key != key) i = (i + 1) & mask_;
        if (cells_[i].key == 0) ++count_;
        cells_[i] = {key, value};
    }
    void Erase(uint64_t key) {
        if (cells_.empty()) return;
        size_t i = Home(key);
        while (cells_[i].key != key) {
            if (cells_[i].key == 0) return;
            i = (i + 1) & mask_;
        }
        cells_[i].key = 0;
        --count_;
        // Pull later cells of the same probe run back into the hole.
        for (size_t j = (i + 1) & mask_; cells_[j].key != 0; j = (j + 1) & mask_) {
            size_t home = Home(cells_[j].key);
            bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (movable) {
                cells_[i] = cells_[j];
                cells_[j].key = 0;
                i = j;
            }
        }
    }

private:
    struct Cell {
        uint64_t key = 0;
        uint32_t value = 0;
    };
    size_t Home(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
    }
    void Grow() {
        std::vector<Cell> old = std::move(cells_);
        cells_.assign(old.empty() ? 64 : old.size() * 2, Cell{});
        mask_ = cells_.size() - 1;
        count_ = 0;
        for (const Cell& c : old)
            if (c.key != 0) Insert(c.key, c.value);
    }
    std::vector<Cell> cells_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

// What a sync must bring up to date. A query needs only the objects it can meet (its layers, triggers
// only when it hits them); whatever it skips keeps its old pose version and is taken by the next sync
// that covers it, at the latest the one before the step. The step's own sync leaves the bounds of
// awake objects to Bullet, which refreshes them at the start of the step anyway.
struct SyncScope {
    uint32_t mask = ~0u;
    bool triggers = true;
    bool forStep = false;
};

struct WorldImpl {
    WorldImpl();
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // --- components ---
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& r);
    void RemoveBody(Rigidbody& r);
    // rebuild: the change needs the body rebuilt (kinematic switch, detectCollisions); otherwise the
    // simulated body takes the new properties at once.
    void BodyChanged(Rigidbody& r, bool rebuild);
    void MarkSubtree(GameObject& go);
    ColliderRec* Rec(const Collider& c) {
        return c.slot_ >= 0 ? colliders_[static_cast<size_t>(c.slot_)].get() : nullptr;
    }
    BodyRec* Rec(const Rigidbody& r);
    btRigidBody* SimBody(const Rigidbody& r);  // null until the body is built
    void TeleportBody(Rigidbody& r);           // after SetPosition/SetRotation

    // --- 2D picking colliders ---
    void Add2D(Collider2D& c);
    void Remove2D(Collider2D& c);
    std::vector<Collider2D*> colliders2d;

    // --- step ---
    void Flush();
    void SyncTransforms(SyncScope scope = {});
    void Step(float dt);
    int steps = 0;

    // --- settings ---
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    uint32_t collides[32];  // bit b of collides[a]: layers a and b collide
    void SetGravity(Vector3 g);
    void SetLayerCollision(int a, int b, bool collide);

    // --- queries ---
    void PrepareQuery(SyncScope scope = {});
    SyncScope QueryScope(int mask, QueryTriggerInteraction q) const;
    struct QueryHit {
        ColliderRec* rec;
        float distance;
        Vector3 point, normal;
    };
    void RayHits(Vector3 origin, Vector3 dir, float maxDistance, int mask, QueryTriggerInteraction q,
                 std::vector<QueryHit>& out);
    void SphereHits(Vector3 origin, float radius, Vector3 dir, float maxDistance, int mask,
                    QueryTriggerInteraction q, std::vector<QueryHit>& out);
    void Overlap(Vector3 center, float radius, int mask, QueryTriggerInteraction q,
                 std::vector<ColliderRec*>& out);
    void OverlapPrepared(Vector3 center, float radius, int mask, QueryTriggerInteraction q,
                         std::vector<ColliderRec*>& out);  // without the sync, for a query that did it
    bool Accepts(const ColliderRec& rec, int mask, QueryTriggerInteraction q) const;
    RaycastHit MakeHit(const QueryHit& h) const;
    void StaticGeometry(std::vector<float>& vertices, std::vector<int>& indices);

    // --- helpers shared by the .cpp files ---
    BodyRec* ResolveBody(const Collider& c) const;
    void BuildShape(ColliderRec& rec);
    void RebuildCollider(ColliderRec& rec);
    void RebuildBody(BodyRec& b);
    void Detach(ColliderRec& rec);
    void TakeBodyOut(BodyRec& b);
    // Wakes the sleeping bodies whose bounds touch the object's: Bullet leaves a sleeping body in place when
    // what it rests on goes away or moves, and it would hang in the air.
    void WakeAround(const btCollisionObject& obj);
    btTransform ColliderWorldTransform(const ColliderRec& rec) const;  // from the component's transform
    btTransform ShapeWorldTransform(const ColliderRec& rec) const;     // as simulated
    bool Contains(const ColliderRec& rec, Vector3 point) const;
    ColliderRec* ColliderOf(const btCollisionObject* obj, int childIndex) const;
    ColliderRec* ColliderOfShape(const btCollisionObject* obj, const btCollisionShape* shape) const;
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    std::shared_ptr<MeshShapeData> MeshData(const std::shared_ptr<const Mesh>& mesh);
    void ApplyBodySettings(BodyRec& b);
    Vector3 BodyVelocityAtStep(const BodyRec* b) const { return b ? b->stepVelocity : Vector3{}; }
    bool Valid(int slot, uint32_t regId) const {
        if (slot < 0 || static_cast<size_t>(slot) >= colliders_.size()) return false;
        const ColliderRec& r = *colliders_[static_cast<size_t>(slot)];
        return r.component && r.regId == regId;
    }

    // --- contacts (PhysicsContacts.cpp) ---
    void CollectContacts();
    void DeliverReports();
    void Deliver(PairState& p, ReportKind kind);

    // Bullet (declaration order is construction order).
    struct Filter : btOverlapFilterCallback {
        const WorldImpl* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;

    std::vector<std::unique_ptr<ColliderRec>> colliders_;
    std::vector<int> freeColliders_;
    std::vector<std::unique_ptr<BodyRec>> bodies_;
    std::vector<int> freeBodies_;
    uint32_t nextRegId_ = 0;
    bool structureDirty_ = false;
    // Bumped whenever a collider record is freed, reused, rebuilt or detached, or a body taken out: what the
    // contact reports remember of the records (validity, quietness) holds while it is unchanged.
    uint32_t recordEpoch_ = 0;
    // Engine::layerVersion() at the end of the last sync, which compared every record's layer with its
    // object's: while it is unchanged, no layer needs comparing.
    uint64_t syncedLayers_ = ~0ull;
    // The records that own a collision object (static colliders, triggers), in slot order, as of
    // recordEpoch_ `objectCollidersEpoch_`: what the sync visits besides the bodies.
    std::vector<ColliderRec*> objectColliders_;
    uint32_t objectCollidersEpoch_ = ~0u;
    bool aabbsStale_ = false;
    std::vector<std::unique_ptr<btCollisionShape>> graveyard_;
    std::map<std::pair<const Mesh*, uint64_t>, std::shared_ptr<MeshShapeData>> meshCache_;

    // Contact pairs: a slab with stable slots, the slots in report order, and key -> slot. A pair found for
    // the first time in a step gets a slot at once and joins `order_` when the step's new pairs are sorted.
    std::vector<PairState> pairs_;
    std::vector<uint32_t> freePairs_;
    std::vector<uint32_t> order_;
    std::vector<uint32_t> newPairs_;
    PairMap pairIndex_;
    uint32_t NewPair(uint64_t key, ColliderRec* a, ColliderRec* b, bool trigger);  // returns the slot
    void AddContact(PairState& p, uint32_t slot, const ContactData& c);
    // Both sides quiet (the pair must be valid); remembered in the pair until a component or record changes.
    bool Quiet(PairState& p);
    bool Quiet(ColliderRec& r, uint64_t version);  // no receiver on the collider's object nor its body's
    // Collects the points of the pairs whose collection was deferred, while their manifolds still exist.
    // Runs before anything takes an object out of Bullet during the reports, and when a report needs them.
    void MaterializeContacts();
    void CollectManifold(const btPersistentManifold& m, bool deferredOnly);
    std::vector<const btPersistentManifold*> deferredManifolds_;
    std::vector<ContactData> stepContacts_;
    std::vector<std::pair<uint32_t, ContactData>> scatteredContacts_;
    std::vector<Ref<Component>> receivers_;  // scratch of DeliverReports
};

}  // namespace engine::physics
