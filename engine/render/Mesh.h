// Mesh: vertex streams and indexed triangle lists (sub-meshes) that MeshFilter hands to the renderer.
//
// Invariants (kept by every setter, so the renderer never sees an index it could read past):
// - every index of every sub-mesh is < vertexCount();
// - normals, colors and uv are either empty or exactly vertexCount() long; SetVertices with a new count
//   drops the streams that no longer match, as they would describe other vertices;
// - a setter that would break an invariant logs an error and leaves the mesh unchanged.
// A mesh without normals is drawn with normals computed at upload (the mesh itself stays without them).
//
// Front faces wind clockwise seen from outside, which in this left-handed world means
// Cross(b - a, c - a) points out of the surface; RecalculateNormals follows the same rule.
//
// Meshes are assets, not scene objects: they are shared through std::shared_ptr (MeshFilter::sharedMesh) and
// `version()` changes on every edit so the renderer re-uploads a mesh that game code deformed.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone };

class Mesh;

// One source of Mesh::CombineMeshes: a sub-mesh of a mesh and the matrix that places it.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform;
};

class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }

    // Rejected (logged, returns false) when an existing index would point past the new vertex count.
    bool SetVertices(std::vector<Vector3> v);
    bool SetNormals(std::vector<Vector3> n);
    bool SetColors(std::vector<Color> c);
    bool SetUVs(std::vector<Vector2> uv);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Growing adds empty sub-meshes; shrinking drops the last ones.
    void SetSubMeshCount(int count);
    // The indices of one sub-mesh (empty for an index out of range, with a logged error).
    const std::vector<uint32_t>& GetIndices(int subMesh) const;
    // Sets one sub-mesh's triangle list. Its length must be a multiple of 3 and every index < vertexCount().
    bool SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    // Every sub-mesh's triangles concatenated, in sub-mesh order.
    std::vector<uint32_t> triangles() const;
    size_t indexCount() const;

    // Drops all vertices and indices (sub-mesh count becomes 0).
    void Clear();
    // Smooth normals: each vertex gets the normalised sum of the face normals of the triangles using it
    // (area weighted). Vertices no triangle uses get +Y.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Replaces this mesh's contents by the combined sources. With mergeSubMeshes every source's sub-mesh
    // lands in one sub-mesh; otherwise each source becomes its own sub-mesh. With useMatrices each source's
    // positions and normals are transformed by its matrix. A source whose mesh is missing or whose
    // subMeshIndex is out of range is skipped with a logged error. Streams (normals, colors, uv) are kept
    // only when every source has them.
    void CombineMeshes(const std::vector<CombineInstance>& sources, bool mergeSubMeshes = true,
                       bool useMatrices = true);

    // Changes on every edit; the renderer keys its GPU copy on it.
    uint64_t version() const { return version_; }

    // Shared, immutable primitive meshes (built once). Sizes: Cube 1; Sphere diameter 1; Capsule height 2,
    // radius 0.5; Cylinder height 2, radius 0.5; Cone height 1 (base at y = -0.5), base radius 0.5; Plane
    // 10x10 in XZ facing +Y; Quad 1x1 in XY facing -Z (towards a default camera looking along +Z at it).
    static std::shared_ptr<const Mesh> GetPrimitive(PrimitiveType type);
    // The same shape with fewer facets; the renderer draws primitives that cover few pixels with it (boxes,
    // planes and quads are their own coarse versions).
    static std::shared_ptr<const Mesh> GetCoarsePrimitive(PrimitiveType type);
    // The coarse version when `mesh` is one of the shared primitives, else null.
    static std::shared_ptr<const Mesh> CoarseVersionOf(const std::shared_ptr<const Mesh>& mesh);
    // Builds a fresh, editable copy of a primitive.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // "Cube", "Sphere", ... (exact names); false for an unknown name.
    static bool PrimitiveFromName(std::string_view name, PrimitiveType& out);
    static const char* PrimitiveName(PrimitiveType type);

  private:
    void Touch();
    uint32_t MaxIndex() const;

    std::vector<Vector3> vertices_, normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<uint32_t>> subMeshes_;
    Bounds bounds_;
    uint64_t version_ = NextVersion();

    static uint64_t NextVersion();
};

}  // namespace engine
