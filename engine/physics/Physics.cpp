/*
 * Answers ray, sphere-sweep and overlap queries against the Bullet world and serves the static
 * Physics calls on top of them. A query first brings transforms and bounds up to date, then a
 * collector gathers Bullet's raw results, filtered by layer coarsely in the broadphase and again
 * per collider in Accepts. Ray and sweep hits are reduced to the nearest one per collider,
 * stripped of colliders around the start and sorted by distance, and MakeHit turns them into
 * RaycastHits. The remaining calls forward settings or hash the static geometry.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLog.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace physics {

namespace {

// Ignore matches neither branch and so yields false whatever the world setting is.
bool HitsTriggers(const WorldImpl& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

// Broadphase pre-filter shared by the query callbacks.
bool ProxyMayMatch(const btBroadphaseProxy* proxy, int mask) {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj->getUserIndex() == kUserCollider)
        return (static_cast<uint32_t>(mask) >>
                static_cast<const ColliderRec*>(obj->getUserPointer())->layer) &
               1u;
    // A body passes when any of its layer bits is in the mask, so a collider on an unwanted layer
    // can still get through here. The collectors therefore test the single collider again with
    // Accepts.
    if (obj->getUserIndex() == kUserBody)
        return (static_cast<const BodyRec*>(obj->getUserPointer())->layerBits &
                static_cast<uint32_t>(mask)) != 0;
    return false;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const WorldImpl& w, int mask, QueryTriggerInteraction q)
        : world(w), layerMask(mask), triggers(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyMayMatch(proxy, layerMask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child index in m_triangleIndex, which ColliderOf
        // uses to pick the collider. For a mesh it is a real triangle index, but ColliderOf
        // ignores it when the object is a single collider.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = world.ColliderOf(r.m_collisionObject, child);
        if (rec && world.Accepts(*rec, layerMask, triggers)) {
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hits.push_back({rec, r.m_hitFraction, FromBt(n)});
        }
        return m_closestHitFraction;  // unchanged: every hit is collected
    }
    struct Hit {
        ColliderRec* rec;
        // Fraction of the cast length, not a distance; RayHits multiplies it by the length it
        // cast.
        float fraction;
        Vector3 normal;
    };
    const WorldImpl& world;
    int layerMask;
    QueryTriggerInteraction triggers;
    std::vector<Hit> hits;
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const WorldImpl& w, int mask, QueryTriggerInteraction q)
        : world(w), layerMask(mask), triggers(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyMayMatch(proxy, layerMask); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = world.ColliderOf(r.m_hitCollisionObject, child);
        if (rec && world.Accepts(*rec, layerMask, triggers)) {
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Unlike the normal, the point is taken without a rotation: Bullet already gives it in
            // world space for sweeps, despite its name.
            hits.push_back({rec, r.m_hitFraction, FromBt(n), FromBt(r.m_hitPointLocal)});
        }
        // Leaving the closest fraction as it was keeps Bullet from cutting the sweep short, so
        // farther colliders are still reported.
        return m_closestHitFraction;
    }
    struct Hit {
        ColliderRec* rec;
        float fraction;
        Vector3 normal, point;
    };
    const WorldImpl& world;
    int layerMask;
    QueryTriggerInteraction triggers;
    std::vector<Hit> hits;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const WorldImpl& w, const btCollisionObject* probe, int mask, QueryTriggerInteraction q)
        : world(w), self(probe), layerMask(mask), triggers(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyMayMatch(proxy, layerMask); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are merely close, with a positive distance; those are
        // not an overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may come as either side of the pair, so the other side is found by comparing
        // objects.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        ColliderRec* rec = world.ColliderOfShape(other->getCollisionObject(), other->getCollisionShape());
        // One collider can give several contact points, for example one per mesh triangle, and
        // must be listed once.
        if (rec && world.Accepts(*rec, layerMask, triggers) &&
            std::find(found.begin(), found.end(), rec) == found.end())
            found.push_back(rec);
        return 0;
    }
    const WorldImpl& world;
    const btCollisionObject* self;
    int layerMask;
    QueryTriggerInteraction triggers;
    std::vector<ColliderRec*> found;
};

// Bullet reports hits as fractions of the cast; an unbounded cast is cut where it leaves the world's bounds
// (plus a margin) so that fractions keep their precision. Returns 0 when the ray cannot meet the world.
float CastLength(btDbvtBroadphase& broadphase, Vector3 origin, Vector3 dir, float maxDistance) {
    // Slab test: each axis narrows the interval [tNear, tFar] in which the ray is inside the
    // bounds. With dir of unit length the values are distances. Example: bounds of -10..10 grow to
    // -11..11; a ray from x = -20 along +x enters at 9 and leaves at 31, so an unbounded cast
    // becomes 31 long.
    btVector3 mn, mx;
    broadphase.getBroadphaseAabb(mn, mx);
    mn -= btVector3(1, 1, 1);
    mx += btVector3(1, 1, 1);
    // Starting tNear at 0 rejects bounds that lie wholly behind the origin, since tFar then ends
    // up negative.
    float tNear = 0, tFar = maxDistance;
    for (int a = 0; a < 3; ++a) {
        // The ray runs parallel to this pair of planes, and dividing would give huge or undefined
        // values. It either stays between them for its whole length or never gets there.
        if (std::fabs(dir[a]) < 1e-12f) {
            if (origin[a] < mn[a] || origin[a] > mx[a]) return 0;
            continue;
        }
        float t0 = (mn[a] - origin[a]) / dir[a], t1 = (mx[a] - origin[a]) / dir[a];
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return 0;
    }
    // Measured from the origin, not from the entry point, because the casts start at the origin.
    return tFar;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Exact test for one collider. Example: DefaultRaycastLayers has bit 2 clear, so a collider on
// layer 2 is refused even if its body passed the broadphase filter through another layer.
bool WorldImpl::Accepts(const ColliderRec& rec, int mask, QueryTriggerInteraction q) const {
    if (!((static_cast<uint32_t>(mask) >> rec.layer) & 1u)) return false;
    return !rec.trigger || HitsTriggers(*this, q);
}

// Gives SyncTransforms the query's own mask and trigger choice, with UseGlobal already resolved to
// a plain yes or no.
SyncScope WorldImpl::QueryScope(int mask, QueryTriggerInteraction q) const {
    SyncScope s;
    s.mask = static_cast<uint32_t>(mask);
    s.triggers = HitsTriggers(*this, q);
    return s;
}

// Has to run before anything reads the broadphase, CastLength included. Transforms are
// synchronised first, then bounds left behind by the last step are refreshed.
void WorldImpl::PrepareQuery(SyncScope scope) {
    SyncTransforms(scope);
    if (aabbsStale_) {
        // Bullet refreshes bounds at the start of a step; the dynamic bodies have moved since. Nothing else
        // moves in a step (kinematic bodies and carried colliders are placed by SyncTransforms), so only
        // their bounds are refreshed.
        for (auto& bp : bodies_) {
            BodyRec& b = *bp;
            if (b.component && b.inWorld && !b.kinematic && b.body->isActive())
                world.updateSingleAabb(b.body.get());
        }
        // Further queries skip the loop until the flag is set again.
        aabbsStale_ = false;
    }
}

void WorldImpl::RayHits(Vector3 origin, Vector3 dir, float maxDistance, int mask, QueryTriggerInteraction q,
                        std::vector<QueryHit>& out) {
    // Cleared before the input checks, so bad input leaves an empty result and not the previous
    // one.
    out.clear();
    const float len = dir.magnitude();
    // The negated comparisons also refuse NaN, which a plain "len <= 1e-12f" would let through. An
    // infinite maxDistance passes and is cut by CastLength.
    if (!(len > 1e-12f) || !(maxDistance > 0) || !Finite(origin) || !Finite(dir)) return;
    // With a unit direction, fraction times cast length is a world distance, however long the
    // caller's direction was.
    const Vector3 d = dir / len;
    PrepareQuery(QueryScope(mask, q));
    const float cast = CastLength(broadphase, origin, d, maxDistance);
    if (!(cast > 0)) return;
    const btVector3 from = ToBt(origin), to = ToBt(origin + d * cast);
    RayCollector cb(*this, mask, q);
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    world.rayTest(from, to, cb);
    // Nearest hit per collider; colliders around the origin do not count. (Bullet's convex ray casts happen
    // not to report a ray leaving a shape, but that is a property of its cast algorithm; the rule is ours.)
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RayCollector::Hit& a, const RayCollector::Hit& b) {
        // Groups the hits by collider, nearest first within each group, so the loop below needs
        // only the first of each run.
        return a.rec->regId != b.rec->regId ? a.rec->regId < b.rec->regId : a.fraction < b.fraction;
    });
    for (size_t i = 0; i < cb.hits.size(); ++i) {
        const auto& h = cb.hits[i];
        // Compares with the previous raw hit, not the last one kept. If a collider's nearest hit
        // was refused because it contains the origin, its farther hits are dropped too. Example:
        // fractions 0.2 and 0.6 on one collider leave only 0.2.
        if (i > 0 && cb.hits[i - 1].rec == h.rec) continue;
        if (Contains(*h.rec, origin)) continue;
        const float dist = h.fraction * cast;
        if (dist > maxDistance) continue;
        out.push_back({h.rec, dist, origin + d * dist, h.normal.normalized()});
    }
    std::sort(out.begin(), out.end(), [](const QueryHit& a, const QueryHit& b) {
        // Equal distances fall back to regId, which keeps the order of ties independent of the
        // order in which Bullet reported them.
        return a.distance != b.distance ? a.distance < b.distance : a.rec->regId < b.rec->regId;
    });
}

void WorldImpl::SphereHits(Vector3 origin, float radius, Vector3 dir, float maxDistance, int mask,
                           QueryTriggerInteraction q, std::vector<QueryHit>& out) {
    out.clear();
    // A zero, negative or NaN radius is treated as a plain ray.
    if (!(radius > 0)) return RayHits(origin, dir, maxDistance, mask, q, out);
    const float len = dir.magnitude();
    if (!(len > 1e-12f) || !(maxDistance > 0) || !Finite(origin) || !Finite(dir)) return;
    const Vector3 d = dir / len;
    PrepareQuery(QueryScope(mask, q));
    // The sphere's centre may pass up to `radius` outside the bounds and still touch.
    float cast = CastLength(broadphase, origin, d, Mathf::Infinity);
    if (!(cast > 0)) return;
    // The caller's limit is applied after the extra length is added, so the sweep never runs past
    // maxDistance. Example: an exit at 31 with radius 2 gives 35, but maxDistance 10 still gives
    // 10.
    cast = std::min(maxDistance, cast + 2 * radius);
    std::vector<ColliderRec*> atStart;
    // Colliders touching the sphere at its start, to be excluded below. The world was prepared
    // above, so the variant that does not synchronise again is used.
    OverlapPrepared(origin, radius, mask, q, atStart);
    btSphereShape sphere(radius);
    SweepCollector cb(*this, mask, q);
    world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                          btTransform(btQuaternion::getIdentity(), ToBt(origin + d * cast)), cb, 0);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const SweepCollector::Hit& a, const SweepCollector::Hit& b) {
        return a.rec->regId != b.rec->regId ? a.rec->regId < b.rec->regId : a.fraction < b.fraction;
    });
    for (size_t i = 0; i < cb.hits.size(); ++i) {
        const auto& h = cb.hits[i];
        if (i > 0 && cb.hits[i - 1].rec == h.rec) continue;
        if (std::find(atStart.begin(), atStart.end(), h.rec) != atStart.end()) continue;
        const float dist = h.fraction * cast;
        if (dist > maxDistance) continue;
        // The distance is how far the sphere's centre travelled, while the point is where the
        // surface was touched; unlike for a ray, the point is not origin + d * dist.
        out.push_back({h.rec, dist, h.point, h.normal.normalized()});
    }
    std::sort(out.begin(), out.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.rec->regId < b.rec->regId;
    });
}

void WorldImpl::Overlap(Vector3 center, float radius, int mask, QueryTriggerInteraction q,
                        std::vector<ColliderRec*>& out) {
    out.clear();
    // A radius of 0 is allowed and tests a point; negative or NaN radii find nothing.
    if (!(radius >= 0) || !Finite(center)) return;
    PrepareQuery(QueryScope(mask, q));
    OverlapPrepared(center, radius, mask, q, out);
}

// Requires that PrepareQuery has run for the same mask and triggers. It repeats the input checks
// of Overlap because SphereHits calls it directly.
void WorldImpl::OverlapPrepared(Vector3 center, float radius, int mask, QueryTriggerInteraction q,
                                std::vector<ColliderRec*>& out) {
    out.clear();
    if (!(radius >= 0) || !Finite(center)) return;
    btSphereShape sphere(radius);
    // The probe is never added to the world; it and its shape live on the stack for the duration
    // of contactTest.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb(*this, &probe, mask, q);
    world.contactTest(&probe, cb);
    out = std::move(cb.found);
    std::sort(out.begin(), out.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->regId < b->regId; });
}

RaycastHit WorldImpl::MakeHit(const QueryHit& h) const {
    RaycastHit hit;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.collider = Ref<Collider>(h.rec->component);
    // A collider that belongs to a body reports the body's transform, which may be that of a
    // parent object. Without a body, hit.rigidbody keeps its default and the transform is the
    // collider's own.
    if (h.rec->body) {
        hit.rigidbody = Ref<Rigidbody>(h.rec->body->component);
        hit.transform = Ref<Transform>(&h.rec->body->component->transform());
    } else {
        hit.transform = Ref<Transform>(&h.rec->component->transform());
    }
    return hit;
}

}  // namespace physics

namespace {
physics::WorldImpl& W() { return PhysicsWorld::Get().impl(); }
// Guards the array index and the 32-bit shift in the layer matrix calls.
bool LayerOk(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

Vector3 Physics::gravity() { return W().gravity; }
void Physics::SetGravity(Vector3 g) { W().SetGravity(g); }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { W().queriesHitTriggers = on; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!LayerOk(layer1) || !LayerOk(layer2)) {
        Debug::LogWarning("{}: IgnoreLayerCollision({}, {}): layers are 0..31", physics::kPhysicsLog, layer1,
                          layer2);
        return;
    }
    // The matrix stores which layers do collide, hence the inversion here and in the getter.
    W().SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Out-of-range layers read as not ignored, without the warning the setter logs.
    if (!LayerOk(layer1) || !LayerOk(layer2)) return false;
    return !((W().collides[layer1] >> layer2) & 1u);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    std::vector<physics::WorldImpl::QueryHit> hits;
    W().RayHits(origin, direction, maxDistance, layerMask, triggers, hits);
    // On a miss the caller's hit is left untouched.
    if (hits.empty()) return false;
    hit = W().MakeHit(hits.front());
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<physics::WorldImpl::QueryHit> hits;
    W().RayHits(origin, direction, maxDistance, layerMask, triggers, hits);
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(W().MakeHit(h));
    return out;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    std::vector<physics::WorldImpl::QueryHit> hits;
    W().SphereHits(origin, radius, direction, maxDistance, layerMask, triggers, hits);
    if (hits.empty()) return false;
    hit = W().MakeHit(hits.front());
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<physics::ColliderRec*> recs;
    W().Overlap(position, radius, layerMask, triggers, recs);
    std::vector<Collider*> out;
    out.reserve(recs.size());
    // Records are already unique and in regId order, so this only swaps each for its component.
    for (auto* r : recs) out.push_back(r->component);
    return out;
}

void Physics::SyncTransforms() { W().PrepareQuery(); }

void Physics::GetStaticGeometry(std::vector<float>& vertices, std::vector<int>& indices) {
    W().StaticGeometry(vertices, indices);
}

uint64_t Physics::StaticGeometryHash() {
    // GetStaticGeometry appends, so the hash needs fresh, empty vectors.
    std::vector<float> v;
    std::vector<int> i;
    GetStaticGeometry(v, i);
    return HashGeometry(v, i);
}

uint64_t Physics::HashGeometry(const std::vector<float>& vertices, const std::vector<int>& indices) {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t k = 0; k < n; ++k) {
            // FNV-1a order: xor the byte in, then multiply. The product wraps modulo 2^64 by
            // design.
            h ^= p[k];
            h *= 1099511628211ull;
        }
    };
    // The counts go in first so that the split between the arrays matters. Example: three 0.0f
    // vertex values with no indices, and no vertices with three 0 indices, are the same twelve
    // zero bytes but have counts {3, 0} and {0, 3}.
    uint64_t counts[2] = {vertices.size(), indices.size()};
    mix(counts, sizeof counts);
    // Bit patterns are hashed, not values, so 0.0f and -0.0f give different results.
    mix(vertices.data(), vertices.size() * sizeof(float));
    mix(indices.data(), indices.size() * sizeof(int));
    return h;
}

}  // namespace engine
