// CapsuleCollider: a capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z). `height` is the full
// length including both caps; a height below twice the radius gives a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    BT_OBJECT(CapsuleCollider, Collider)
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    // Values outside 0..2 are refused with a warning.
    void SetDirection(int axis);

    void Reflect(Reflector& r) override;
    void OnLoaded() override;
    void DescribeShape(physics::ShapeDesc& out) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
