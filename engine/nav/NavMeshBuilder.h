// NavMeshBuilder (internal to engine/nav): turns a triangle soup of static level geometry into Detour navmesh
// tiles, serialises them for the on-disk cache and loads them back.
//
// Geometry is in world space (left-handed, +Y up). A triangle is walkable when its front side faces up; front
// faces are the ones whose vertices run clockwise seen from outside, the winding the scene model's meshes
// use. (The algebraic normal (b-a)x(c-a) of such a triangle points out of its front, which is what Recast
// tests, so no reordering is needed.)
//
// Decision: the mesh is tiled (tileSize cells per side) and tiles are built in parallel on worker threads.
// A 200 x 200 m town at agent-radius/3 voxels is 1.4 million cells; one thread needs over half a second for
// them whatever the layout, so the build must spread over cores, and tiles are the unit Recast can build
// independently. Tiles also bound each tile's vertex count well under Detour's 16-bit limit.
//
// Known property: Recast sees surfaces, not solids. The floor inside a closed collider taller than an agent,
// and its roof, become walkable islands that no path reaches; a destination projects onto the nearest
// polygon, which for a point in the open is the open ground around it.
//
// Recast and Detour types never appear here; tiles travel as plain byte blocks in Detour's own layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::nav {

// Static level geometry: xyz triples and three indices per triangle.
struct NavGeometry {
    std::vector<float> vertices;
    std::vector<int> indices;

    void AddTriangle(const float a[3], const float b[3], const float c[3]);
    size_t vertexCount() const { return vertices.size() / 3; }
    size_t triangleCount() const { return indices.size() / 3; }
};

// Build parameters in world units. A zero cell size picks agentRadius / 3 (a third of the radius keeps
// eroded corridors between buildings faithful to within a few centimetres); a zero cell height picks half the
// cell size.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.0f;
    float cellHeight = 0.0f;
    int tileSize = 128;                 // cells per tile side
    float minRegionArea = 2.0f;         // m^2; smaller islands are dropped
    float edgeMaxLength = 12.0f;        // m
    float edgeMaxError = 1.3f;          // cells
    float detailSampleDistance = 6.0f;  // cells
    float detailSampleMaxError = 1.0f;  // cells
    int workerThreads = 0;              // 0: one per hardware thread, at most 8

    float resolvedCellSize() const;
    float resolvedCellHeight() const;
};

// A built navmesh: the tile grid parameters and one Detour tile blob per non-empty tile.
struct NavMeshData {
    uint64_t sourceHash = 0;  // NavMeshBuilder::Hash of the input it was built from
    float origin[3] = {0, 0, 0};
    float tileWidth = 0;  // world units along X and Z
    int maxTiles = 1;
    int maxPolysPerTile = 1;
    float agentRadius = 0;
    float agentHeight = 0;
    float agentMaxClimb = 0;
    std::vector<std::vector<uint8_t>> tiles;
};

struct NavBuildStats {
    int tilesBuilt = 0;   // tiles that hold polygons
    int tilesFailed = 0;  // tiles Recast could not build (logged)
    int polygons = 0;
    double milliseconds = 0;
    bool fromCache = false;
    bool cacheRejected = false;  // a cache file existed but was unusable (corrupt, other version or input)
};

class NavMeshBuilder {
public:
    // Content hash of the geometry and every setting that changes the result (and the cache format version).
    static uint64_t Hash(const NavGeometry& geometry, const NavBuildSettings& settings);

    // Builds every tile. Tiles that fail are logged and left out (the rest of the mesh stays usable).
    static NavMeshData Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                             NavBuildStats* stats = nullptr);

    static std::vector<uint8_t> Serialize(const NavMeshData& data);
    // Nothing when the bytes are not a complete, intact navmesh of this format built from `expectedHash`.
    static std::optional<NavMeshData> Deserialize(std::span<const uint8_t> bytes, uint64_t expectedHash);

    // Loads <cacheDir>/<hash>.bin when it is valid for this input, else builds and (re)writes it, atomically
    // through a temporary file. An empty cacheDir disables the cache. Meshes with failed tiles are not
    // cached.
    static NavMeshData BuildCached(const NavGeometry& geometry, const NavBuildSettings& settings,
                                   const std::filesystem::path& cacheDir, NavBuildStats* stats = nullptr);
    static std::filesystem::path CacheFile(const std::filesystem::path& cacheDir, uint64_t hash);
};

}  // namespace engine::nav
