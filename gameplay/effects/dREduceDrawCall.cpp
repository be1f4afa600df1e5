/*
 * Bakes the meshes of a group into one and hands it to the filter of a new template copy. Start
 * gathers two parallel lists, meshes and transforms, which mergeMEshes walks by the same index.
 * There a counting pass sizes the arrays and a second pass fills them through copy, with
 * vertcurrentsize as the write position for vertices and a local offset for indices. The sources
 * stop drawing last, once the merged mesh is in place.
 */
#include "gameplay/effects/dREduceDrawCall.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "gameplay/effects/MeshGroups.h"

namespace game {

namespace {
constexpr const char* kLog = "dREduceDrawCall";
}

void dREduceDrawCall::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("MergedMeshTemplate", MergedMeshTemplate);
}

void dREduceDrawCall::CopyOutOfRange(int destStart, int size, size_t sourceSize, size_t destSize) {
    engine::Debug::LogError("{}: copy of {} elements to {} does not fit (source {}, destination {})", kLog, size,
                            destStart, sourceSize, destSize);
}

void dREduceDrawCall::Start() {
    std::vector<engine::MeshFilter*> filters = CollectMeshFilters(gameObject());
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    std::vector<engine::Transform*> children;
    for (engine::MeshFilter* f : filters) {
        children.push_back(&f->transform());
        meshes.push_back(f->sharedMesh());
    }
    // This check and the filter check below come before StopDrawing, so a missing template or
    // filter leaves the sources drawn as before.
    if (!MergedMeshTemplate) {
        engine::Debug::LogError("{} on '{}': no MergedMeshTemplate to draw the merged mesh with", kLog, name());
        return;
    }
    engine::GameObject* copy =
        engine::Instantiate(*MergedMeshTemplate, engine::Vector3::zero(), engine::Quaternion::identity());
    auto* mf = copy ? copy->GetComponent<engine::MeshFilter>() : nullptr;
    if (!mf) {
        engine::Debug::LogError("{} on '{}': the MergedMeshTemplate has no MeshFilter", kLog, name());
        return;
    }
    mergeMEshes(mf, meshes, children);
    for (engine::MeshFilter* f : filters) StopDrawing(*f);
}

std::shared_ptr<engine::Mesh> dREduceDrawCall::mergeMEshes(
    engine::MeshFilter* mf, const std::vector<std::shared_ptr<const engine::Mesh>>& meshes,
    const std::vector<engine::Transform*>& children) {
    auto merged = std::make_shared<engine::Mesh>("Merged");
    // A refused merge returns an empty mesh, not null, and leaves the filter's own mesh alone.
    if (!mf || meshes.size() != children.size()) {
        engine::Debug::LogError("{}: {} meshes and {} transforms to merge{}", kLog, meshes.size(), children.size(),
                                mf ? "" : ", and no mesh filter to give the result");
        return merged;
    }
    size_t V = 0, I = 0;
    for (const auto& m : meshes)
        if (m) V += static_cast<size_t>(m->vertexCount()), I += m->indexCount();
    // Both arrays at their final size, filled in place.
    std::vector<engine::Vector3> vertices(V), normals(V);
    std::vector<engine::Vector2> uv(V);
    std::vector<uint32_t> indices(I);
    // Into the space of the object that draws the merge (the template copy at the origin: world space).
    const engine::Matrix4x4 toTarget = mf->transform().worldToLocalMatrix();
    vertcurrentsize = 0;
    int indexOffset = 0;
    for (size_t k = 0; k < meshes.size(); ++k) {
        const engine::Mesh* m = meshes[k].get();
        if (!m || !children[k]) continue;
        // Read right to left: source space to world, then world to the target's space.
        const engine::Matrix4x4 place = toTarget * children[k]->localToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
        // scale of (2, 1, 1) acts on normals as (0.5, 1, 1).
        const engine::Matrix4x4 turn = place.inverse().transpose();
        const int n = m->vertexCount();
        copy<engine::Vector3>(&vertices, &m->vertices(), vertcurrentsize, n,
                              [&](const engine::Vector3& v) { return place.MultiplyPoint3x4(v); });
        std::vector<engine::Vector3> smooth;
        const std::vector<engine::Vector3>* sourceNormals = &m->normals();
        // Normals are recalculated on a private copy, since the source mesh is const and shared.
        // The result goes into smooth, which outlives lit, so the pointer stays valid for the copy
        // below.
        if (sourceNormals->empty()) {
            engine::Mesh lit(*m);
            lit.RecalculateNormals();
            smooth = lit.normals();
            sourceNormals = &smooth;
        }
        copy<engine::Vector3>(&normals, sourceNormals, vertcurrentsize, n,
                              [&](const engine::Vector3& v) { return turn.MultiplyVector(v).normalized(); });
        if (!m->uv().empty()) copy<engine::Vector2>(&uv, &m->uv(), vertcurrentsize, n);
        const std::vector<uint32_t> tris = m->triangles();
        // Indices count from their own mesh's first vertex, so they shift by the vertices already
        // written: after a mesh of 4 vertices, index 2 becomes 6.
        const auto base = static_cast<uint32_t>(vertcurrentsize);
        copy<uint32_t>(&indices, &tris, indexOffset, static_cast<int>(tris.size()),
                       [base](const uint32_t& i) { return i + base; });
        vertcurrentsize += n;
        indexOffset += static_cast<int>(tris.size());
    }
    merged->SetVertices(std::move(vertices));
    merged->SetNormals(std::move(normals));
    merged->SetUVs(std::move(uv));
    merged->SetTriangles(std::move(indices), 0);
    mf->SetMesh(merged);
    return merged;
}

}  // namespace game
