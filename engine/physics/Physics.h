// Physics: world settings and scene queries of the 3D physics world (one per Engine, created on first use).
//
// Queries see the world as it is when they are called: objects moved from code since the last physics step
// are synchronised first, as are colliders and bodies added or switched since.
//
// Query rules (decisions, shared by every query):
// - A collider that contains the query's origin (the ray's origin, or the cast sphere at its start) is not
//   hit by it. Static mesh colliders count as containing nothing and are hit from their front faces only.
// - Triggers are hit when `queriesHitTriggers` is on (the default) and the query says UseGlobal, or when it
//   says Collide; never with Ignore.
// - Only colliders whose object's layer bit is in `layerMask` are considered.
// - RaycastAll and OverlapSphere report every collider once; RaycastAll is sorted by distance (nearest first,
//   ties in the order the colliders entered the world), OverlapSphere in the order the colliders entered the
//   world.
//
// Settings: gravity (default (0, -9.81, 0)) and the layer collision matrix live in the current Engine's
// physics world. The matrix starts as content/settings.json ("ignoredCollisions") says when the world is
// created; IgnoreLayerCollision changes it from then on. Changing the matrix re-filters every existing pair
// at the next step.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;  // layer 2, "Ignore Raycast"
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // Layers outside 0..31 are refused with a warning.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Nearest hit along the ray within maxDistance. `direction` need not be normalised (a zero one hits
    // nothing).
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere of `radius` from `origin` along `direction`; the first surface it touches.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders whose shape overlaps the sphere. The pointers are valid for the current call only.
    static std::vector<Collider*> OverlapSphere(
        Vector3 position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Brings the world up to date with transforms moved from code (queries and steps do it themselves).
    static void SyncTransforms();

    // Static level geometry for navigation: every enabled, solid collider on an active object with no
    // Rigidbody on the object or a parent, as world-space triangles (xyz per vertex, three indices per
    // triangle, appended). Front faces wind clockwise seen from outside: Cross(b - a, c - a) points out.
    // Spheres and capsules are tessellated; colliders come in the order they were created, so the same scene
    // gives the same triangles.
    static void GetStaticGeometry(std::vector<float>& vertices, std::vector<int>& indices);
    // A 64-bit content hash (FNV-1a) of exactly what GetStaticGeometry returns.
    static uint64_t StaticGeometryHash();
    static uint64_t HashGeometry(const std::vector<float>& vertices, const std::vector<int>& indices);
};

}  // namespace engine
