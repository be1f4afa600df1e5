// BoxCollider: a box given by its centre and size in the object's local space (scaled by lossyScale).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    BT_OBJECT(BoxCollider, Collider)
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s);

    void Reflect(Reflector& r) override;
    void DescribeShape(physics::ShapeDesc& out) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
