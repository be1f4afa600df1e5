// Collider: the base of the 3D colliders (BoxCollider, SphereCollider, CapsuleCollider, MeshCollider).
//
// A collider is in the physics world while it is enabled and its object is active in the hierarchy. It
// belongs to the nearest Rigidbody on its own object or a parent (`attachedRigidbody`): the solid colliders
// of one body form one compound shape that moves with it, and they never touch each other. A collider with no
// rigidbody above it is static and follows its transform. Sizes scale with the object's lossyScale: a box per
// axis, a sphere by the largest axis, a capsule's height by its own axis and its radius by the larger cross
// axis.
//
// Triggers (isTrigger) never push anything; they report Enter, Stay (every physics step) and Exit when at
// least one side of the pair has a rigidbody (kinematic counts). Solid pairs report OnCollision* when at
// least one side is a dynamic body. Reports go to every component of the collider's object and, when the
// attached rigidbody sits on another object, of that object too. Disabling a collider, deactivating or
// destroying its object, or switching isTrigger ends its pairs without an Exit; the next step reports Enter
// again for pairs that still overlap. See PhysicsWorld.h for when and in which order reports are delivered.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Rigidbody;
namespace physics {
struct ShapeDesc;
struct WorldImpl;
}  // namespace physics

class Collider : public Behaviour {
    BT_OBJECT(Collider, Behaviour)
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    // World-space axis-aligned bounds of the shape as it is now; zero size at the object's position while the
    // collider is not in the world (disabled, inactive, or a mesh collider without a mesh).
    Bounds bounds() const;
    // The body this collider moves with, or null for a static collider (and while it is not in the world).
    Rigidbody* attachedRigidbody() const;

    void Reflect(Reflector& r) override;
    void OnLoaded() override;
    void OnEnable() override;
    void OnDisable() override;

    // The shape in the collider's local space, unscaled (engine-internal; read by the physics world).
    virtual void DescribeShape(physics::ShapeDesc& out) const = 0;

protected:
    // Subclasses call this after any change of the shape's size or placement.
    void ShapeChanged();

private:
    friend struct physics::WorldImpl;
    int slot_ = -1;       // record in the physics world; -1 while not in the world
    uint32_t regId_ = 0;  // changes on every entry into the world, so old contact pairs never match again
    bool isTrigger_ = false;
};

}  // namespace engine
