// Rigidbody: puts its object (and the colliders on it and on its children that have no body of their own)
// under the control of the physics simulation.
//
// - Dynamic (default): moved by gravity, forces and contacts; after each physics step the body writes its
//   pose to its transform. Setting the transform from code teleports the body at the next step or query
//   (velocity is kept).
// - Kinematic (isKinematic): follows its transform (also when a parent moves it, e.g. a hand carrying it) or
//   MovePosition/MoveRotation, pushes dynamic bodies and is never pushed. Forces, velocity changes and
//   explosions are ignored while kinematic; switching to kinematic stops the body, switching back starts it
//   at rest.
// - The body exists while the component is on an active object; until its first physics step or query it
//   keeps what code sets (velocity, forces) and applies it then.
//
// Forces are collected and applied at the start of the next physics step: Force and Acceleration act over
// that step (dv = F/m * dt, a * dt), Impulse and VelocityChange at once (dv = J/m, dv). Velocities read back
// unchanged until the step runs. Frozen axes (constraints, world axes) keep their velocity at zero.
//
// Decisions:
// - drag slows the body by v *= 1 - drag * dt per step (clamped at 0), for linear and angular velocity alike
//   (angularDrag default 0.05).
// - The centre of mass is the volume-weighted centre of the body's solid colliders (the object's origin when
//   it has none); the inertia is that of the colliders' bounding box, as Bullet computes for compounds.
// - AddExplosionForce pushes at the centre of mass (no torque): direction from the explosion centre lowered
//   by upwardsModifier, strength explosionForce * (1 - distance / radius) with the distance from the real
//   centre; nothing at or beyond the radius; radius 0 pushes everything at full strength.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace physics {
struct WorldImpl;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
    BT_OBJECT(Rigidbody, Component)
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);  // clamped to at least 1e-7
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    // False: the body neither collides nor triggers (it still moves).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    // Radians per second, world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);

    // The body's pose (its object's world pose). Setting it teleports the body and its object at once.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 worldCenterOfMass() const;

    // Moves the body to the pose during the next physics step: a kinematic body sweeps there (pushing what is
    // in the way), a dynamic one is placed there.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // `force` in the body's local axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // World axes; Force/Impulse are torques, Acceleration/VelocityChange angular accelerations and
    // velocities.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    void WakeUp();
    // Stops the body until something touches or moves it.
    void Sleep();
    bool IsSleeping() const;

    void Reflect(Reflector& r) override;
    void OnLoaded() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics::WorldImpl;
    void PropertiesChanged(bool rebuild);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    int slot_ = -1;  // record in the physics world; -1 while not in the world
    // State kept while the body has no simulated counterpart yet, and the forces of the coming step.
    Vector3 velocity_, angularVelocity_;
    Vector3 force_, impulse_, acceleration_, velocityChange_;
    Vector3 torque_, torqueImpulse_, angularAcceleration_, angularVelocityChange_;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    // Set by every force, torque and move above, so that the step skips the bodies nothing was done to.
    bool pendingInput_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
};

}  // namespace engine

BT_ENUM_NAMES(engine::ForceMode, {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}})
BT_ENUM_NAMES(engine::RigidbodyConstraints, {{"None", 0},
                                             {"FreezePositionX", 2},
                                             {"FreezePositionY", 4},
                                             {"FreezePositionZ", 8},
                                             {"FreezeRotationX", 16},
                                             {"FreezeRotationY", 32},
                                             {"FreezeRotationZ", 64},
                                             {"FreezePosition", 14},
                                             {"FreezeRotation", 112},
                                             {"FreezeAll", 126}})
