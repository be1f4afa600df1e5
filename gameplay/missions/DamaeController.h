// DamaeController: prepares an object with meshes (a vehicle) for impact damage. At start it gathers the meshes
// to deform (every MeshFilter of the object and its children, in hierarchy order, unless the scene lists them)
// and keeps a copy of their undamaged vertices; on every impact by something other than the player it works out
// the impact vector in the object's own frame (`localVector`): the relative velocity, weighted by how side-on the
// hit is (1 - |up . normal|: a hit from straight above or below counts for nothing), times damageMultiplier / 50.
//
// No mesh is changed by an impact: the collision handler does not call `DeformMesh`, and the game has not
// settled whether it should (nor what its `cos` factor would be). `DeformMesh` is kept working so that a later
// decision only has to call it.
//
// Depends on engine/core, engine/physics and engine/render.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class Collision;
class Mesh;
class MeshFilter;
}  // namespace engine

namespace game {

class DamaeController : public engine::Behaviour {
    BT_OBJECT(DamaeController, engine::Behaviour)
public:
    bool useDamage = true;
    std::vector<engine::Ref<engine::MeshFilter>> deformableMeshFilters;
    float damageMultiplier = 1;
    float damageRadius = 0.5f;
    float randomizeVertices = 1;
    float maximumDamage = 0.5f;
    engine::Quaternion rot = engine::Quaternion::identity();
    // Per entry of deformableMeshFilters, its undamaged vertices (empty for a filter that is gone).
    std::vector<std::vector<engine::Vector3>> originalMeshData;
    engine::Vector3 localVector;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;

    void DamageInit();
    void LoadOriginalMeshData();
    // Moves the vertices of `mesh` near each contact point of `collision` (in `meshTransform`'s frame) by the last
    // impact vector, with jitter, at most `maximumDamage` from `originalMesh`; then recomputes normals and bounds.
    // `MeshScale` is not used.
    void DeformMesh(engine::Mesh& mesh, const std::vector<engine::Vector3>& originalMesh,
                    const engine::Collision& collision, float cos, const engine::Transform& meshTransform,
                    engine::Quaternion rotation, engine::Vector3 MeshScale);
};

}  // namespace game
