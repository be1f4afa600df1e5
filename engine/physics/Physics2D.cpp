/*
 * Picks 2D colliders by point or ray with a linear scan over the world's colliders2d list, leaving
 * the geometric test to the collider itself. Both queries filter by layer and keep one best
 * candidate, and Raycast hands a zero direction over to OverlapPoint.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <cmath>

namespace engine {

namespace {
bool InMask(const Collider2D& c, int mask) {
    // The range is checked before the shift, which is undefined for 32 or more.
    int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u);
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : PhysicsWorld::Get().impl().colliders2d) {
        if (!InMask(*c, layerMask) || !c->OverlapPoint(point)) continue;
        float z = c->transform().position().z;
        // The strict comparison keeps the earlier collider in the list when z is equal.
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    const float len = direction.magnitude();
    if (!(len > 1e-12f)) {
        if (Collider2D* c = OverlapPoint(origin, layerMask)) {
            hit.collider = Ref<Collider2D>(c);
            hit.transform = Ref<Transform>(&c->transform());
            // Distance, normal and fraction keep their defaults.
            hit.point = origin;
        }
        return hit;
    }
    // Refuses negative and NaN distances; 0 is allowed.
    if (!(distance >= 0)) return hit;
    const Vector2 d = direction / len;
    Collider2D* best = nullptr;
    float bestDist = 0, bestZ = 0;
    Vector2 bestNormal;
    for (Collider2D* c : PhysicsWorld::Get().impl().colliders2d) {
        if (!InMask(*c, layerMask)) continue;
        float t;
        Vector2 n;
        if (!c->IntersectRay(origin, d, distance, t, n)) continue;
        float z = c->transform().position().z;
        // Exact ties do occur, for instance when the origin lies inside several colliders and each
        // reports 0.
        if (!best || t < bestDist || (t == bestDist && z < bestZ)) {
            best = c;
            bestDist = t;
            bestZ = z;
            bestNormal = n;
        }
    }
    if (!best) return hit;
    hit.collider = Ref<Collider2D>(best);
    hit.transform = Ref<Transform>(&best->transform());
    hit.distance = bestDist;
    hit.point = origin + d * bestDist;
    hit.normal = bestNormal;
    // Avoids 0 / 0 and gives 0 for an unbounded ray. Example: a hit at 2.5 with distance 10 gives
    // 0.25.
    hit.fraction = std::isfinite(distance) && distance > 0 ? bestDist / distance : 0;
    return hit;
}

}  // namespace engine
