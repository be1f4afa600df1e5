// dREduceDrawCall: merges the meshes of its object and its active descendants by hand into one mesh, drawn by a
// fresh copy of an empty merged-mesh template (an object with a MeshFilter and a MeshRenderer, whose material
// the merged mesh takes), so the group costs one draw call. Runs once, when its object starts.
//
// The sources keep everything but their drawing: only their renderers are switched off, so their colliders
// (the player cannot walk through a merged building), triggers and scripts stay. Mesh filters without a mesh,
// or with a mesh of no triangles, are left out. The merged mesh carries positions, normals and texture
// coordinates (a source without normals gets smooth ones, one without texture coordinates zeros) in the space
// of the template copy, which stands at the world origin without rotation, so it shows where the sources stood.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace game {

class dREduceDrawCall : public engine::Behaviour {
    BT_OBJECT(dREduceDrawCall, engine::Behaviour)
public:
    // Maps one element while copying (a vertex into world space, an index past the meshes before it).
    template <class T>
    using Action = std::function<T(const T&)>;

    engine::Ref<engine::GameObject> MergedMeshTemplate;
    // Working state of the merge: where the next mesh's vertices start in the merged arrays.
    int vertcurrentsize = 0;

    void Reflect(engine::Reflector& r) override;
    void Start() override;

    // Builds the mesh that merges meshes[k] placed by children[k] (the two lists run in step), gives it to `mf`
    // and returns it. Lists of different lengths, or a missing filter, merge nothing (logged).
    std::shared_ptr<engine::Mesh> mergeMEshes(engine::MeshFilter* mf,
                                              const std::vector<std::shared_ptr<const engine::Mesh>>& meshes,
                                              const std::vector<engine::Transform*>& children);

    // dest[destStart + i] = action(source[i]) (or source[i] without an action) for i in [0, Size). A missing
    // array logs "Null"; a range that does not fit either array is refused with a logged error, copying nothing.
    template <class T>
    static void copy(std::vector<T>* dest, const std::vector<T>* source, int destStart, int Size,
                     const Action<T>& action = {}) {
        if (!source || !dest) {
            engine::Debug::Log("Null");
            return;
        }
        if (destStart < 0 || Size < 0 || static_cast<size_t>(Size) > source->size() ||
            static_cast<size_t>(destStart) + static_cast<size_t>(Size) > dest->size()) {
            CopyOutOfRange(destStart, Size, source->size(), dest->size());
            return;
        }
        for (int i = 0; i < Size; ++i)
            (*dest)[static_cast<size_t>(destStart + i)] =
                action ? action((*source)[static_cast<size_t>(i)]) : (*source)[static_cast<size_t>(i)];
    }

private:
    static void CopyOutOfRange(int destStart, int size, size_t sourceSize, size_t destSize);
};

}  // namespace game
