// CircleCollider2D: a circle of `radius` around `offset` in the object's local XY plane; the radius scales
// with the larger of the object's X and Y scale.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    BT_OBJECT(CircleCollider2D, Collider2D)
public:
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }

    bool OverlapPoint(Vector2 point) const override;
    bool IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                      Vector2& normal) const override;
    void Reflect(Reflector& r) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
