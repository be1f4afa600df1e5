#include "engine/physics/CircleCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void WorldCircle(const CircleCollider2D& c, Vector2& center, float& radius) {
    const Transform& t = c.transform();
    Vector3 p = t.TransformPoint({c.offset().x, c.offset().y, 0});
    Vector3 s = t.lossyScale();
    center = {p.x, p.y};
    radius = std::fabs(c.radius()) * std::max(std::fabs(s.x), std::fabs(s.y));
}
}  // namespace

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    Vector2 c;
    float r;
    WorldCircle(*this, c, r);
    return (point - c).sqrMagnitude() <= r * r;
}

bool CircleCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                                    Vector2& normal) const {
    Vector2 c;
    float r;
    WorldCircle(*this, c, r);
    Vector2 m = origin - c;
    float cc = m.sqrMagnitude() - r * r;
    if (cc <= 0) {
        distance = 0;
        normal = -direction;
        return true;
    }
    float b = Vector2::Dot(m, direction);
    if (b > 0) return false;  // outside and pointing away
    float disc = b * b - cc;
    if (disc < 0) return false;
    float s = -b - std::sqrt(disc);
    if (s > maxDistance) return false;
    distance = s;
    normal = (origin + direction * s - c).normalized();
    return true;
}

void CircleCollider2D::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("radius", radius_);
}

}  // namespace engine
