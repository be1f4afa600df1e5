// BoxCollider2D: a rectangle of `size` around `offset` in the object's local XY plane (rotated and scaled
// with the object).
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    BT_OBJECT(BoxCollider2D, Collider2D)
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }

    bool OverlapPoint(Vector2 point) const override;
    bool IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                      Vector2& normal) const override;
    void Reflect(Reflector& r) override;

private:
    Vector2 size_ = Vector2::one();
};

}  // namespace engine
