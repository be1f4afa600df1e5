// The walk the draw-call mergers share: the mesh filters of an object and its active descendants, the object
// itself first, then depth first in child order. Filters without a mesh or whose mesh has no triangles are
// left out (they draw nothing, so merging them would only cost the switch-off of a renderer that had nothing
// to hide).
#pragma once

#include <vector>

namespace engine {
class GameObject;
class MeshFilter;
}  // namespace engine

namespace game {

std::vector<engine::MeshFilter*> CollectMeshFilters(engine::GameObject& root);

// Switches off the renderer next to a merged filter: it stops drawing, while the object stays active with its
// colliders and scripts.
void StopDrawing(engine::MeshFilter& merged);

}  // namespace game
