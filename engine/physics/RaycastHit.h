// RaycastHit: what Physics::Raycast, RaycastAll and SphereCast report about one hit.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;   // world space; for a sphere cast, the contact point on the hit surface
    Vector3 normal;  // world-space surface normal at the hit, facing the caster
    float distance =
        0;  // along the cast direction from its origin (for a sphere cast: of the sphere's centre)
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the collider's attached rigidbody, if any
    Ref<Transform> transform;  // the rigidbody's transform when there is one, else the collider's
};

}  // namespace engine
