// Physics2D: queries over the flat picking colliders (Collider2D).
//
// Decision: when several colliders contain the point (or are hit at the same distance), the one whose object
// lies nearest a default camera wins, i.e. the smallest world z; ties go to the collider that was enabled
// first. A ray whose origin lies inside a collider reports that collider at distance 0, so Raycast(point,
// Vector2::zero()) picks the collider containing the point.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    // The collider containing the point, or null. The pointer is valid for the current call only.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = Physics::DefaultRaycastLayers);
    // Nearest collider along the ray within `distance`. A zero direction only tests the origin.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int layerMask = Physics::DefaultRaycastLayers);
};

}  // namespace engine
