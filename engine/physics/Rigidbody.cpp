/*
 * Holds a body's settings, stored velocities and collected input, and forwards changes to its
 * Bullet body when there is one. Setters write the field first and then report through
 * PropertiesChanged, which does nothing while the component has no slot in the world. Velocities
 * live in the Bullet body once SimBody returns one and in the member fields until then, so reads
 * and writes pick the side by the same test. Forces, torques and moves are only gathered here,
 * with pendingInput_ raised to tell the step that there is something to apply.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinMass = 1e-7f;

// Null when there is no physics world; callers then fall back to the component's own fields or do
// nothing.
physics::WorldImpl* WorldIfAny() {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? &w->impl() : nullptr;
}

// One constraints value carries both flag sets, and `rotation` picks which is tested. With
// FreezePositionY set and rotation false, (1, 2, 3) becomes (1, 0, 3).
Vector3 Frozen(Vector3 v, RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    if (HasFlag(c, rotation ? RC::FreezeRotationX : RC::FreezePositionX)) v.x = 0;
    if (HasFlag(c, rotation ? RC::FreezeRotationY : RC::FreezePositionY)) v.y = 0;
    if (HasFlag(c, rotation ? RC::FreezeRotationZ : RC::FreezePositionZ)) v.z = 0;
    return v;
}
}  // namespace

Rigidbody::~Rigidbody() {
    // A slot still held here means the world has a record pointing at this component, which must
    // go before the memory does.
    if (slot_ >= 0)
        if (auto* w = WorldIfAny()) w->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().impl().AddBody(*this); }
void Rigidbody::OnDisable() {
    if (auto* w = WorldIfAny()) w->RemoveBody(*this);
}

void Rigidbody::PropertiesChanged(bool rebuild) {
    if (slot_ < 0) return;
    if (auto* w = WorldIfAny()) w->BodyChanged(*this, rebuild);
}

void Rigidbody::SetMass(float m) {
    mass_ = m >= kMinMass ? m : kMinMass;  // also catches NaN
    PropertiesChanged(false);
}
void Rigidbody::SetDrag(float d) {
    // Negative values become 0, and so does NaN, because it fails the comparison.
    drag_ = d > 0 ? d : 0;
    PropertiesChanged(false);
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = d > 0 ? d : 0;
    PropertiesChanged(false);
}
void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    PropertiesChanged(false);
}
void Rigidbody::SetIsKinematic(bool on) {
    // Returning on an unchanged value avoids a needless rebuild of the body, which the true below
    // asks for.
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    PropertiesChanged(true);
}
void Rigidbody::SetDetectCollisions(bool on) {
    if (detectCollisions_ == on) return;
    detectCollisions_ = on;
    PropertiesChanged(true);
}
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    // These stored velocities count while the body is not built yet; a simulated body gets the new
    // constraints through BodyChanged.
    velocity_ = Frozen(velocity_, c, false);
    angularVelocity_ = Frozen(angularVelocity_, c, true);
    PropertiesChanged(false);
}

Vector3 Rigidbody::velocity() const {
    auto* w = WorldIfAny();
    btRigidBody* b = w ? w->SimBody(*this) : nullptr;
    return b ? physics::FromBt(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (isKinematic_) return;
    v = Frozen(v, constraints_, false);
    auto* w = WorldIfAny();
    if (btRigidBody* b = w ? w->SimBody(*this) : nullptr) {
        b->setLinearVelocity(physics::ToBt(v));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        b->activate(true);
    } else {
        velocity_ = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    auto* w = WorldIfAny();
    btRigidBody* b = w ? w->SimBody(*this) : nullptr;
    return b ? physics::FromBt(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 v) {
    if (isKinematic_) return;
    v = Frozen(v, constraints_, true);
    auto* w = WorldIfAny();
    if (btRigidBody* b = w ? w->SimBody(*this) : nullptr) {
        b->setAngularVelocity(physics::ToBt(v));
        b->activate(true);
    } else {
        angularVelocity_ = v;
    }
}

// The transform is the body's pose: dynamic bodies write it after every step and everything else follows it.
Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetPosition(Vector3 p) {
    // The transform comes first: TeleportBody expects the new pose to be set, and position() reads
    // it back even without a world.
    transform().SetPosition(p);
    if (auto* w = WorldIfAny()) w->TeleportBody(*this);
}

void Rigidbody::SetRotation(Quaternion q) {
    transform().SetRotation(q);
    if (auto* w = WorldIfAny()) w->TeleportBody(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    auto* w = WorldIfAny();
    physics::BodyRec* b = w ? w->Rec(*this) : nullptr;
    Vector3 com = b ? b->com : Vector3{};
    // com is already unscaled, so only rotation and position apply. Without a record it is zero
    // and the result is the object's origin.
    return transform().position() + transform().rotation() * com;
}

void Rigidbody::MovePosition(Vector3 p) {
    // A second call before the step replaces the target, whereas forces add up.
    movePosition_ = p;
    hasMovePosition_ = true;
    pendingInput_ = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    moveRotation_ = q;
    hasMoveRotation_ = true;
    pendingInput_ = true;
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    // A kinematic body, or one that is not in the world (inactive object), takes no pushes.
    if (isKinematic_ || slot_ < 0) return;
    pendingInput_ = true;
    // Each mode needs its own sum because mass and step length enter differently. With mass 2 and
    // a 0.02 s step, a value of 10 changes velocity by 0.1 as Force, 0.2 as Acceleration, 5 as
    // Impulse and 10 as VelocityChange.
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            acceleration_ += f;
            break;
        case ForceMode::Impulse:
            impulse_ += f;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += f;
            break;
    }
}

// The force is turned into world axes with the rotation at the time of the call; turning the body
// afterwards does not redirect it.
void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (isKinematic_ || slot_ < 0) return;
    pendingInput_ = true;
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += t;
            break;
        case ForceMode::Impulse:
            torqueImpulse_ += t;
            break;
        case ForceMode::VelocityChange:
            angularVelocityChange_ += t;
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (isKinematic_ || slot_ < 0) return;
    const Vector3 com = worldCenterOfMass();
    float strength = explosionForce;
    if (explosionRadius > 0) {
        const float distance = Vector3::Distance(com, explosionPosition);
        if (distance >= explosionRadius) return;
        // Linear falloff from the real centre: force 100, radius 10 and distance 4 give 60.
        strength *= 1.0f - distance / explosionRadius;
    }
    Vector3 centre = explosionPosition;
    // Lowering the centre after the distance was taken tilts the push upwards without weakening
    // it. For a body 4 to the right at equal height and a modifier of 3, away is (4, 3, 0), so a
    // strength of 60 becomes (48, 36, 0).
    centre.y -= upwardsModifier;
    const Vector3 away = com - centre;
    if (away.sqrMagnitude() < 1e-12f) return;  // no direction to push in
    AddForce(away.normalized() * strength, mode);
}

void Rigidbody::WakeUp() {
    auto* w = WorldIfAny();
    if (btRigidBody* b = w ? w->SimBody(*this) : nullptr) b->activate(true);
}

void Rigidbody::Sleep() {
    if (isKinematic_) return;
    auto* w = WorldIfAny();
    if (btRigidBody* b = w ? w->SimBody(*this) : nullptr) {
        // Clearing both velocities first means a later wake-up starts from rest instead of
        // resuming the old motion.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

bool Rigidbody::IsSleeping() const {
    auto* w = WorldIfAny();
    btRigidBody* b = w ? w->SimBody(*this) : nullptr;
    // Kinematic bodies and bodies not built yet report false.
    return b && !isKinematic_ && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("mass", mass_);
    r("drag", drag_);
    r("angularDrag", angularDrag_);
    r("useGravity", useGravity_);
    r("isKinematic", isKinematic_);
    r("constraints", constraints_);
    r("detectCollisions", detectCollisions_);
}

void Rigidbody::OnLoaded() {
    // Reflect exposes the fields directly, past the setters, so the lower limits are applied again
    // here.
    mass_ = mass_ >= kMinMass ? mass_ : kMinMass;
    drag_ = std::max(drag_, 0.0f);
    angularDrag_ = std::max(angularDrag_, 0.0f);
    // The kinematic and detectCollisions flags may have changed as well, and those need a rebuild.
    PropertiesChanged(true);
}

}  // namespace engine
