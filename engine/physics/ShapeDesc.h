// ShapeDesc (internal to engine/physics): what a collider component asks the world to build, in the
// collider's local space and unscaled. The world scales it by the object's lossyScale when it builds the
// Bullet shape.
#pragma once

#include "engine/core/Math.h"

#include <memory>

namespace engine {
class Mesh;
}

namespace engine::physics {

struct ShapeDesc {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    Vector3 center;
    Vector3 size;                      // Box
    float radius = 0;                  // Sphere, Capsule
    float height = 0;                  // Capsule, full length
    int direction = 1;                 // Capsule axis
    std::shared_ptr<const Mesh> mesh;  // Mesh
    bool convex = false;               // Mesh
};

}  // namespace engine::physics
