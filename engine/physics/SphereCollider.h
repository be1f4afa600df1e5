// SphereCollider: a sphere given by its centre (object space) and radius; the radius scales with the largest
// axis of the object's lossyScale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    BT_OBJECT(SphereCollider, Collider)
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);

    void Reflect(Reflector& r) override;
    void DescribeShape(physics::ShapeDesc& out) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
