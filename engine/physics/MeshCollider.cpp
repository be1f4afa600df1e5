#include "engine/physics/MeshCollider.h"

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsLog.h"
#include "engine/physics/ShapeDesc.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
bool KnownPrimitive(const std::string& name) {
    PrimitiveType type;
    return name.empty() || Mesh::PrimitiveFromName(name, type);
}
}  // namespace

void MeshCollider::SetConvex(bool on) {
    if (convex_ == on) return;
    convex_ = on;
    ShapeChanged();
}

std::shared_ptr<const Mesh> MeshCollider::sharedMesh() const {
    if (mesh_) return mesh_;
    PrimitiveType type;
    if (!sharedMeshName_.empty() && Mesh::PrimitiveFromName(sharedMeshName_, type))
        return Mesh::GetPrimitive(type);
    return nullptr;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetSharedMeshName(std::string name) {
    if (!KnownPrimitive(name))
        Debug::LogWarning("{}: MeshCollider on '{}': '{}' is not a primitive mesh", physics::kPhysicsLog,
                          this->name(), name);
    sharedMeshName_ = std::move(name);
    mesh_.reset();
    ShapeChanged();
}

void MeshCollider::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("convex", convex_);
    std::string name = sharedMeshName_;
    r("sharedMesh", name);
    if (name != sharedMeshName_) {
        sharedMeshName_ = std::move(name);
        mesh_.reset();
    }
}

void MeshCollider::OnLoaded() {
    if (!KnownPrimitive(sharedMeshName_))
        Debug::LogWarning("{}: MeshCollider on '{}': '{}' is not a primitive mesh", physics::kPhysicsLog,
                          name(), sharedMeshName_);
    Super::OnLoaded();
}

void MeshCollider::DescribeShape(physics::ShapeDesc& out) const {
    out.kind = physics::ShapeDesc::Kind::Mesh;
    out.mesh = sharedMesh();
    out.convex = convex_;
}

}  // namespace engine
