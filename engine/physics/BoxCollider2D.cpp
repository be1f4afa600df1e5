#include "engine/physics/BoxCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
// The point in the object's local XY plane (taken at the object's own depth).
Vector2 LocalPoint(const Transform& t, Vector2 p) {
    Vector3 l = t.InverseTransformPoint({p.x, p.y, t.position().z});
    return {l.x, l.y};
}
}  // namespace

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    Vector2 l = LocalPoint(transform(), point) - offset();
    return std::fabs(l.x) <= std::fabs(size_.x) * 0.5f && std::fabs(l.y) <= std::fabs(size_.y) * 0.5f;
}

bool BoxCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                                 Vector2& normal) const {
    if (OverlapPoint(origin)) {
        distance = 0;
        normal = -direction;
        return true;
    }
    const Transform& t = transform();
    // Local coordinates along the ray: lo + ld * s is the world point origin + direction * s.
    Vector2 lo = LocalPoint(t, origin) - offset();
    Vector3 ld3 = t.InverseTransformVector({direction.x, direction.y, 0});
    float ld[2] = {ld3.x, ld3.y}, o[2] = {lo.x, lo.y};
    float half[2] = {std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    float tNear = 0, tFar = maxDistance;
    int axis = -1;
    float sign = 0;
    for (int a = 0; a < 2; ++a) {
        if (std::fabs(ld[a]) < 1e-12f) {
            if (std::fabs(o[a]) > half[a]) return false;
            continue;
        }
        float t0 = (-half[a] - o[a]) / ld[a], t1 = (half[a] - o[a]) / ld[a];
        float s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > tNear) {
            tNear = t0;
            axis = a;
            sign = s;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    if (axis < 0) return false;
    distance = tNear;
    Vector3 n = t.rotation() * Vector3{axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, 0};
    normal = Vector2{n.x, n.y}.normalized();
    return true;
}

void BoxCollider2D::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("size", size_);
}

}  // namespace engine
