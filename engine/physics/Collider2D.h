// Collider2D: the base of the flat picking colliders (BoxCollider2D, CircleCollider2D). They live in the
// world XY plane of their object (its z is ignored for containment) and take part in Physics2D queries while
// enabled and active. They have no bodies and no contacts; they exist so that screen taps can find what they
// hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace physics {
struct WorldImpl;
}

class Collider2D : public Behaviour {
    BT_OBJECT(Collider2D, Behaviour)
public:
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o) { offset_ = o; }
    // Whether the world point lies inside (edges included).
    virtual bool OverlapPoint(Vector2 point) const = 0;
    // Where the segment origin + direction * t, t in [0, maxDistance], first meets the shape. `direction` is
    // unit length. An origin inside gives t = 0 and a normal opposite to the direction.
    virtual bool IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                              Vector2& normal) const = 0;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics::WorldImpl;
    Vector2 offset_;
    int slot_ = -1;
};

}  // namespace engine
