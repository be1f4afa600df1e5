// RuntimeBatcher: the scene controller of the level's run-time mesh batching. When asked (CombineMeshes, which
// CallRunTimeBatcher does at the level's start), it merges the static meshes below each of its `Roots` into a
// few meshes and switches the merged sources' renderers off; the sources keep their colliders and scripts.
//
// What merges: enabled, opaque MeshRenderers below a root whose object and parents have no Rigidbody (a body can
// move: cars, lamps, props that can be lifted or struck stay as they are) and that cast no blob shadow (the
// casters are the moving things). A scene lists as roots only what never moves (buildings with their windows,
// pavements, roads). Each root merges on its own, split by layer (cameras cull by layer) and by lit/unlit, and,
// with a `CellSize` above 0, by square cells of the ground plane so that the view still culls what is behind the
// camera. Each source's colour is baked into the merged vertices, so one white material draws them all.
//
// Roots merge separately on purpose: the blob shadows find the ground from the renderers' boxes, and a merge
// of flat roads keeps a flat box while a merge of buildings is skipped as a box above the caster.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

class RuntimeBatcher : public engine::Behaviour {
    BT_OBJECT(RuntimeBatcher, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> Roots;
    float CellSize = 0;

    void Reflect(engine::Reflector& r) override;
    // Merges once; later calls do nothing. Returns the merged objects made by this call.
    std::vector<engine::GameObject*> CombineMeshes();
    bool combined() const { return combined_; }

private:
    bool combined_ = false;
};

}  // namespace game
