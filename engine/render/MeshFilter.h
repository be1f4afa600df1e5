// MeshFilter: holds the mesh its object's MeshRenderer draws.
//
// Content names a primitive ("mesh": "Cube"; see Mesh::GetPrimitive for the shapes and sizes); code can give
// a mesh it built. `sharedMesh` may be shared by many filters (primitives always are); `mesh()` hands out
// this filter's own editable copy, made on first call, so deforming one car does not deform every car.
//
// The reflected field "mesh" is the primitive's name; for a code-built mesh it is a generated handle ("#12")
// naming the mesh in a process-wide table of live meshes, so Instantiate gives the copy the same mesh (as the
// scene model does) and --dump shows which filters share one.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace engine {

class MeshFilter : public Component {
    BT_OBJECT(MeshFilter, Component)
  public:
    const std::shared_ptr<const Mesh>& sharedMesh() const { return shared_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    // This filter's own mesh, copied from the shared one on first use (an empty mesh when there is none).
    const std::shared_ptr<Mesh>& mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);
    // The primitive name from content, "#<n>" for a code-built mesh, "" for none.
    const std::string& meshName() const { return meshName_; }

    void Reflect(Reflector& r) override;
    void OnLoaded() override;

  private:
    void ApplyName();

    std::string meshName_;
    std::shared_ptr<const Mesh> shared_;
    std::shared_ptr<Mesh> own_;  // set when shared_ is this filter's editable copy
};

}  // namespace engine
