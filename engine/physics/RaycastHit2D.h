// RaycastHit2D: the result of Physics2D::Raycast; reads as false when nothing was hit.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Transform> transform;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // distance / the query's maximum distance (0 for an infinite one)
    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine
