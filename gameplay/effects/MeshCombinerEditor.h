// MeshCombinerEditor: merges, when its object starts, the meshes of its object and its active descendants with
// the engine's mesh combining into one sub-mesh, and makes the result the mesh of its own MeshFilter (which it
// needs), so the group costs one draw call.
//
// Every merged source stops drawing - grandchildren too, so nothing is drawn twice - and keeps its colliders and
// scripts. A mesh its own filter already held is merged as well (its own renderer then draws the whole group).
// The merge is placed in this object's space, so it shows where the sources stood wherever the object stands;
// normals and texture coordinates come along when every source has them (the engine's primitives all do).
#pragma once

#include "engine/core/Component.h"

namespace game {

class MeshCombinerEditor : public engine::Behaviour {
    BT_OBJECT(MeshCombinerEditor, engine::Behaviour)
public:
    void Start() override;
    void CombineMesh();
};

}  // namespace game
