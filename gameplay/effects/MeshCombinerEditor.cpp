/*
 * Gathers the source meshes, bakes them into one and hands that to the object's own filter, then
 * silences the other sources.
 */
#include "gameplay/effects/MeshCombinerEditor.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "gameplay/effects/MeshGroups.h"

namespace game {

void MeshCombinerEditor::Start() { CombineMesh(); }

// Meant to run once: sources keep their meshes, so a second call would add them to a merge that
// already holds them.
void MeshCombinerEditor::CombineMesh() {
    auto* own = GetComponent<engine::MeshFilter>();
    if (!own) {
        engine::Debug::LogError("MeshCombinerEditor on '{}': needs a MeshFilter of its own to hold the merge", name());
        return;
    }
    const std::vector<engine::MeshFilter*> filters = CollectMeshFilters(gameObject());
    const engine::Matrix4x4 toOwn = transform().worldToLocalMatrix();
    std::vector<engine::CombineInstance> combine;
    combine.reserve(filters.size());
    for (engine::MeshFilter* f : filters)
        combine.push_back({f->sharedMesh(), 0, toOwn * f->transform().localToWorldMatrix()});
    auto merged = std::make_shared<engine::Mesh>("Combined");
    merged->CombineMeshes(combine, true, true);
    own->SetSharedMesh(merged);
    // The own renderer must stay on, since it now draws the merge.
    for (engine::MeshFilter* f : filters)
        if (f != own) StopDrawing(*f);
}

}  // namespace game
