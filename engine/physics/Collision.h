// Collision and ContactPoint: the argument of OnCollisionEnter/Stay/Exit.
//
// A Collision describes one pair of touching colliders from the point of view of the receiver ("this" side):
// `collider`, `rigidbody`, `gameObject` and `transform` are the other side's; `gameObject` and `transform`
// are those of the other rigidbody when it has one, else of the other collider. Conventions (decisions):
// - ContactPoint::normal points from the other collider towards this one (a ball resting on the ground sees
//   +Y); `point` is midway between the two surfaces; `separation` is negative while they penetrate.
// - relativeVelocity = the other body's linear velocity minus this body's, both as they were at the start of
//   the physics step (before the contact was resolved); a static side counts as still. A ball falling at 5
//   m/s onto the ground sees (0, +5, 0).
// - impulse = the total impulse the solver applied to resolve the pair in this step, acting on this side.
// - OnCollisionExit carries no contacts and zero impulse (the pair no longer touches).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
namespace physics {
struct WorldImpl;
}

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

class Collision {
public:
    Collider& collider() const { return *collider_; }
    Rigidbody* rigidbody() const { return rigidbody_.get(); }
    GameObject& gameObject() const;
    Transform& transform() const;
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // The i-th contact; a default (empty) contact for an index out of range, with a logged error.
    ContactPoint GetContact(int index) const;
    Vector3 relativeVelocity() const { return relativeVelocity_; }
    Vector3 impulse() const { return impulse_; }

private:
    friend struct physics::WorldImpl;
    Ref<Collider> collider_;
    Ref<Rigidbody> rigidbody_;
    std::vector<ContactPoint> contacts_;
    Vector3 relativeVelocity_;
    Vector3 impulse_;
};

}  // namespace engine
