/*
 * Gathers mesh filters by recursion and switches off merged ones. Renderer state plays no part in
 * the walk, so a caller that cares must test it, as RuntimeBatcher does.
 */
#include "gameplay/effects/MeshGroups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

void Walk(engine::GameObject& go, std::vector<engine::MeshFilter*>& out) {
    // Ends the whole branch, since nothing below an inactive object is active either; an inactive
    // root gives an empty list.
    if (!go.activeInHierarchy()) return;
    if (auto* mf = go.GetComponent<engine::MeshFilter>())
        if (mf->sharedMesh() && mf->sharedMesh()->indexCount() > 0) out.push_back(mf);
    const engine::Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (engine::Transform* c = t.GetChild(i)) Walk(c->gameObject(), out);
}

}  // namespace

std::vector<engine::MeshFilter*> CollectMeshFilters(engine::GameObject& root) {
    std::vector<engine::MeshFilter*> out;
    Walk(root, out);
    return out;
}

// A filter without a MeshRenderer is left as it is.
void StopDrawing(engine::MeshFilter& merged) {
    if (auto* r = merged.GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
}

}  // namespace game
