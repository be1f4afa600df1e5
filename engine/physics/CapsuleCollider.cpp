#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsLog.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogWarning("{}: CapsuleCollider on '{}': direction {} is not an axis (0, 1 or 2)",
                          physics::kPhysicsLog, name(), axis);
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("center", center_);
    r("radius", radius_);
    r("height", height_);
    r("direction", direction_);
}

void CapsuleCollider::OnLoaded() {
    if (direction_ < 0 || direction_ > 2) {
        Debug::LogWarning("{}: CapsuleCollider on '{}': direction {} is not an axis (0, 1 or 2); using 1 (Y)",
                          physics::kPhysicsLog, name(), direction_);
        direction_ = 1;
    }
    Super::OnLoaded();
}

void CapsuleCollider::DescribeShape(physics::ShapeDesc& out) const {
    out.kind = physics::ShapeDesc::Kind::Capsule;
    out.center = center_;
    out.radius = radius_;
    out.height = height_;
    out.direction = direction_;
}

}  // namespace engine
