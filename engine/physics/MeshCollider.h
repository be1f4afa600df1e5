// MeshCollider: a triangle mesh, either as given (static geometry) or as its convex hull (`convex`).
//
// The mesh is a render Mesh set from code (SetSharedMesh), or a built-in primitive named in content
// ("sharedMesh": "Cube", "Sphere", ...; see Mesh::GetPrimitive). Its vertices are read when the collider
// enters the world or changes; editing the Mesh later does not reshape the collider until SetSharedMesh is
// called again. A mesh set from code is not copied by Instantiate (only the primitive name is a field).
//
// Decision: a mesh collider attached to a rigidbody (kinematic or dynamic) always acts as its convex hull, as
// does a trigger on a body: a moving triangle soup has no inside, gives no stable contacts, and Bullet cannot
// make one collide with another. Static mesh colliders are hit from their front faces only (faces wind
// clockwise seen from outside, see Mesh.h), so a ray starting inside a closed mesh does not hit it, as for
// every other collider.
#pragma once

#include "engine/physics/Collider.h"

#include <memory>
#include <string>

namespace engine {

class Mesh;

class MeshCollider : public Collider {
    BT_OBJECT(MeshCollider, Collider)
public:
    bool convex() const { return convex_; }
    void SetConvex(bool on);
    // The mesh in use: the one set from code, else the named primitive (null when there is neither).
    std::shared_ptr<const Mesh> sharedMesh() const;
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    // The primitive named in content; setting it drops a mesh set from code.
    const std::string& sharedMeshName() const { return sharedMeshName_; }
    void SetSharedMeshName(std::string name);

    void Reflect(Reflector& r) override;
    void OnLoaded() override;
    void DescribeShape(physics::ShapeDesc& out) const override;

private:
    bool convex_ = false;
    std::string sharedMeshName_;
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
