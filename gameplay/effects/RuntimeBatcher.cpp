/*
 * Sorts the mergeable sources of all roots into groups first, then builds one new object per group
 * and switches its sources off. Colour is not part of the grouping, because it travels in the
 * vertices, while layer and lit are settings of the whole merged object and so must split groups.
 */
#include "gameplay/effects/RuntimeBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/effects/MeshGroups.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace game {

namespace {

// The colour is copied while grouping, so the build step needs no second renderer lookup.
struct Source {
    engine::MeshFilter* filter;
    engine::Color color;
};

// Root, layer, lit, cell x, cell z.
using GroupKey = std::tuple<size_t, int, bool, int, int>;

// Sets `renderer` even when it returns false, and then it may be null; use it only after true.
bool Merges(const engine::MeshFilter& f, const engine::MeshRenderer*& renderer) {
    renderer = f.GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->isActiveAndEnabled()) return false;
    if (renderer->material.color.a < 0.999f || renderer->castsBlobShadow) return false;
    return f.GetComponentInParent<engine::Rigidbody>() == nullptr;
}

}  // namespace

void RuntimeBatcher::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Roots", Roots);
    r("CellSize", CellSize);
}

std::vector<engine::GameObject*> RuntimeBatcher::CombineMeshes() {
    std::vector<engine::GameObject*> made;
    if (combined_) return made;
    // Set before any work, so a call with no usable roots also uses up the single run.
    combined_ = true;
    std::map<GroupKey, std::vector<Source>> groups;
    // Roots should not overlap: grouping ends before any renderer is switched off, so an object
    // under two roots would land in both merges.
    for (size_t k = 0; k < Roots.size(); ++k) {
        if (!Roots[k]) continue;
        for (engine::MeshFilter* f : CollectMeshFilters(*Roots[k])) {
            const engine::MeshRenderer* r = nullptr;
            if (!Merges(*f, r)) continue;
            // Without a CellSize all sources of a root share cell 0, 0.
            int cx = 0, cz = 0;
            if (CellSize > 0) {
                const engine::Vector3 c = r->bounds().center;
                // Floor keeps cells equal in size across zero: with CellSize 10, x = -3 gives cell
                // -1, where a plain cast would give 0. The centre alone decides, so a mesh that
                // straddles a border goes whole into one cell.
                cx = static_cast<int>(std::floor(c.x / CellSize));
                cz = static_cast<int>(std::floor(c.z / CellSize));
            }
            groups[{k, f->gameObject().layer(), r->material.lit, cx, cz}].push_back({f, r->material.color});
        }
    }
    for (auto& [key, sources] : groups) {
        const auto& [root, layer, lit, cx, cz] = key;
        std::vector<engine::CombineInstance> combine;
        combine.reserve(sources.size());
        std::vector<engine::Color> colors;
        for (const Source& s : sources) {
            // Vertices are baked in world space, and the new object is given no transform of its
            // own.
            combine.push_back({s.filter->sharedMesh(), 0, s.filter->transform().localToWorldMatrix()});
            // One colour per vertex, in the order of `combine`: sources of 4 and 3 vertices give 7
            // entries.
            colors.insert(colors.end(), static_cast<size_t>(s.filter->sharedMesh()->vertexCount()), s.color);
        }
        auto mesh = std::make_shared<engine::Mesh>(Roots[root]->name() + " (merged)");
        mesh->CombineMeshes(combine, true, true);
        // Every source has a sub-mesh 0 (it has triangles), so the merge holds every source's vertices in order.
        mesh->SetColors(std::move(colors));
        engine::GameObject* go = engine::GameObject::Create(mesh->name);
        go->SetLayer(layer);
        go->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        auto* mr = go->AddComponent<engine::MeshRenderer>();
        mr->material.lit = lit;
        made.push_back(go);
        for (const Source& s : sources) StopDrawing(*s.filter);
    }
    return made;
}

}  // namespace game
