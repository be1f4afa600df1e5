#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeDesc.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 s) {
    size_ = s;
    ShapeChanged();
}

void BoxCollider::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("center", center_);
    r("size", size_);
}

void BoxCollider::DescribeShape(physics::ShapeDesc& out) const {
    out.kind = physics::ShapeDesc::Kind::Box;
    out.center = center_;
    out.size = size_;
}

}  // namespace engine
