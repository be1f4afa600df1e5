/*
 * Holds a sphere's centre and radius, calls ShapeChanged() after either setter has stored its
 * value, and copies both unscaled into the ShapeDesc that DescribeShape fills.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ShapeDesc.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("center", center_);
    r("radius", radius_);
}

void SphereCollider::DescribeShape(physics::ShapeDesc& out) const {
    out.kind = physics::ShapeDesc::Kind::Sphere;
    out.center = center_;
    out.radius = radius_;
}

}  // namespace engine
