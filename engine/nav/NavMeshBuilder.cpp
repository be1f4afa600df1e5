/*
 * Voxelises level triangles with Recast, tile by tile on several threads, and packs the walkable
 * surface into Detour tile blobs. Build bins triangles per tile, lets workers run BuildTile into
 * separate result slots, then collects the blobs in grid order on the calling thread. BuildCached
 * wraps this: it hashes the input, tries the file named after that hash through Deserialize, and
 * otherwise builds, serialises and writes the file. Serialize and Deserialize must agree field by
 * field, and the hash serves as both file name and stored field.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/core/Debug.h"
#include "engine/nav/NavLog.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>
#include <thread>

namespace engine::nav {
namespace {

// Bump when the build pipeline or the file layout changes: old cache files then stop matching.
constexpr uint32_t kFormatVersion = 1;
constexpr char kMagic[8] = {'B', 'T', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr unsigned short kWalkableFlag =
    1;  // every polygon gets it; the default query filter requires a flag
// Detour's dtPoly has room for six vertices, and dtCreateNavMeshData refuses a larger nvp.
constexpr int kVertsPerPoly = 6;

// FNV-1a, 64 bit: a content key for the cache and the integrity check of cache files, not a security measure
// (the cache folder is the game's own).
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    // Continues from the current h, so several calls give the same key as one call over the joined
    // bytes; boundaries between fields leave no trace.
    void Add(const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the object's raw bytes, so T must have no padding, whose content is indeterminate.
    template <class T>
    void AddValue(const T& v) {
        Add(&v, sizeof v);
    }
};

// Collects Recast's errors on a worker thread; they are logged on the calling thread after the join
// (engine::Debug is not thread-safe).
class CollectingContext : public rcContext {
public:
    CollectingContext() : rcContext(true) { enableTimer(false); }
    std::vector<std::string> errors;

protected:
    // Copies msg, which lives in a buffer of rcContext::log just for the call; warnings and
    // progress messages are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) errors.emplace_back(msg, static_cast<size_t>(len));
    }
};

// Recast objects must go back through their matching rcFree function, not delete. These deleters
// let BuildTile return at any stage without leaking.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The level's world box and its division into tiles; tile (tx, tz) has index tz * tilesX + tx.
struct Grid {
    float bmin[3], bmax[3];
    int tilesX = 0, tilesZ = 0;
    float cs = 0, ch = 0;
};

// Three outcomes: failed with errors, not failed with empty data (nothing walkable there), or data
// with its polygon count.
struct TileResult {
    std::vector<uint8_t> data;
    int polygons = 0;
    bool failed = false;
    std::vector<std::string> errors;
};

// Everything a worker needs to build one tile; shared read-only between workers.
struct TileJob {
    // Borrowed pointers: Build keeps the pointees alive until it has joined the workers.
    const NavGeometry* geometry;
    const NavBuildSettings* settings;
    const Grid* grid;
    const std::vector<std::vector<int>>*
        trianglesPerTile;  // triangle numbers overlapping each tile (+border)
};

// Converts world units to voxels. Height and radius round up while climb rounds down, so rounding
// does not grant an agent a tighter gap or a higher step: with ch = 0.25, a height of 1.9 becomes
// 8 cells and a climb of 0.4 becomes 1.
rcConfig MakeConfig(const NavBuildSettings& s, const Grid& g) {
    rcConfig c{};
    c.cs = g.cs;
    c.ch = g.ch;
    c.walkableSlopeAngle = s.agentMaxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
    c.maxSimplificationError = s.edgeMaxError;
    // Recast wants a cell count, and a cell covers cs * cs: 2 m^2 at cs = 0.5 is 2 / 0.25 = 8
    // cells.
    c.minRegionArea = static_cast<int>(s.minRegionArea / (c.cs * c.cs));
    c.maxVertsPerPoly = kVertsPerPoly;
    c.tileSize = s.tileSize;
    // The border lets erosion and region building see geometry of the neighbours, so tile edges match.
    c.borderSize = c.walkableRadius + 3;
    // The border lies on both sides: tileSize 128 and a radius of 3 cells give a border of 6 and a
    // width of 128 + 12 = 140.
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.tileSize + c.borderSize * 2;
    // Below 0.9 cells the distance becomes 0, which turns detail sampling off; otherwise it goes
    // from cells to world units, 6 cells at cs = 0.5 being 3 m.
    c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : c.cs * s.detailSampleDistance;
    c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
    return c;
}

// Box of one tile grown by the border; Y spans the whole level because tiles divide only X and Z.
// With the grid at 0, cs = 0.25, tileSize 128 and border 6, tile 1 runs from 32 - 1.5 = 30.5 to 64
// + 1.5 = 65.5, which is the 140 cells of c.width.
void TileBounds(const Grid& g, const rcConfig& c, int tx, int tz, float bmin[3], float bmax[3]) {
    const float tileWorld = static_cast<float>(c.tileSize) * c.cs;
    const float border = static_cast<float>(c.borderSize) * c.cs;
    bmin[0] = g.bmin[0] + static_cast<float>(tx) * tileWorld - border;
    bmin[1] = g.bmin[1];
    bmin[2] = g.bmin[2] + static_cast<float>(tz) * tileWorld - border;
    bmax[0] = g.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    bmax[1] = g.bmax[1];
    bmax[2] = g.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;
}

// Takes one tile through the Recast stages and on to Detour. It runs on several threads at once,
// so it only reads the job and keeps its messages in a context of its own.
TileResult BuildTile(const TileJob& job, int tx, int tz) {
    TileResult out;
    const auto& tris = (*job.trianglesPerTile)[static_cast<size_t>(tz * job.grid->tilesX + tx)];
    if (tris.empty()) return out;

    CollectingContext ctx;
    // Puts Recast's messages first and the stage name last. It moves `out` away, so a call must be
    // the function's last act, as in `return fail(...)`.
    auto fail = [&](const char* stage) {
        out.failed = true;
        out.errors = std::move(ctx.errors);
        out.errors.emplace_back(stage);
        return std::move(out);
    };

    rcConfig cfg = MakeConfig(*job.settings, *job.grid);
    TileBounds(*job.grid, cfg, tx, tz, cfg.bmin, cfg.bmax);

    const NavGeometry& geo = *job.geometry;
    const int nverts = static_cast<int>(geo.vertexCount());
    const int ntris = static_cast<int>(tris.size());
    // Only the index list is cut down to this tile; the vertex array is passed whole, so the
    // indices need no renumbering.
    std::vector<int> indices(static_cast<size_t>(ntris) * 3);
    for (int i = 0; i < ntris; ++i)
        std::memcpy(&indices[static_cast<size_t>(i) * 3], &geo.indices[static_cast<size_t>(tris[i]) * 3],
                    3 * sizeof(int));
    // Zero means unwalkable. rcMarkWalkableTriangles raises just the triangles that pass the slope
    // test; the others are still rasterised and so act as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.vertices.data(), nverts, indices.data(), ntris,
                            areas.data());
    // Here walkableClimb is the merge threshold: when overlapping spans have tops this close, the
    // merged span keeps the walkable mark.
    if (!rcRasterizeTriangles(&ctx, geo.vertices.data(), nverts, indices.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return fail("rasterize");

    // Order matters: this filter can make spans walkable again (kerbs, stair edges), so the ledge
    // and headroom filters have to run after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact heightfield");
    // Later stages need only the compact form; freeing the spans now lowers peak memory while
    // several workers run.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that an agent's
    // centre can be moved as a point on the mesh.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erode");
    // Layer partitioning: no distance field (watershed took a third longer over the whole town) and, unlike
    // monotone partitioning, no long slivers across open squares. Its regions stay small, which tiles want.
    if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return fail("regions");

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("contours");
    // Nothing walkable survived the filters, erosion and region limit: a valid empty tile, not a
    // failure.
    if (cset->nconts == 0) return out;

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh");
    // Must come before dtCreateNavMeshData, which refuses zero polygons and would turn an empty
    // tile into a failed one.
    if (pmesh->npolys == 0) return out;
    // Detour would refuse this count too; testing it here gives the log the cause.
    if (pmesh->nverts >= 0xffff) return fail("too many vertices in one tile (lower tileSize)");

    // rcBuildPolyMesh leaves the flags at zero for the caller to fill in. Recast's walkable mark
    // becomes area 0, the number Detour looks up a traversal cost by.
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = kWalkableFlag;
    }

    // Borrows the arrays of pmesh and dmesh, which must live until the blob is made. Zero
    // initialisation also means no off-mesh connections.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, unlike the voxel counts in cfg.
    params.walkableHeight = job.settings->agentHeight;
    params.walkableRadius = job.settings->agentRadius;
    params.walkableClimb = job.settings->agentMaxClimb;
    params.tileX = tx;
    // Detour's tile Y is the second grid axis, world Z here.
    params.tileY = tz;
    params.tileLayer = 0;
    // Rasterising rounds every surface up to the next cell, so the navmesh floats up to one cell height
    // above the floor (exactly one on a floor at the bottom of the level, the usual case). Lowering the tile
    // by a cell puts agents' feet on the ground instead of hovering. Poly vertices are placed from bmin;
    // detail vertices are world positions.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // With ch = 0.1, a floor vertex one step above bmin.y = 0 sat at 0.1; from the lowered bmin it
    // lands at -0.1 + 0.1 = 0.
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    // Changes the array in place; params.detailVerts already points at it.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("detour tile data");
    // Detour allocated the blob itself, so it is copied into a vector and handed back with dtFree.
    out.data.assign(data, data + size);
    dtFree(data);
    out.polygons = pmesh->npolys;
    return out;
}

// Floor of the base-2 logarithm: 5 goes to 2, then 1, giving 2. Both 0 and 1 give 0.
int IntLog2(unsigned v) {
    int r = 0;
    while (v > 1) {
        v >>= 1;
        ++r;
    }
    return r;
}

// Smallest power of two not below v: 5 gives 8, 8 stays 8, 0 gives 1. v must not exceed 2^31, or p
// would shift out to 0 and the loop would not end.
unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds up to a multiple of 4, as Detour does for each block of a tile: 5 becomes 8, 8 stays 8.
constexpr size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

// The exact size dtCreateNavMeshData gives a tile with these counts; anything else is not one of ours.
bool TileLayoutMatches(const dtMeshHeader& h, size_t size) {
    const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // Negative counts must go before the cast to size_t makes them huge, and the upper bound keeps
    // the products below from overflowing a 64-bit size_t.
    for (int c : counts)
        if (c < 0 || c > (1 << 24)) return false;
    const auto n = [](int c) { return static_cast<size_t>(c); };
    // Detour finds each block by adding up these sizes from the header's counts, so counts that
    // disagree with the blob would lead it past the end.
    const size_t expected = Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * n(h.vertCount)) +
                            Align4(sizeof(dtPoly) * n(h.polyCount)) +
                            Align4(sizeof(dtLink) * n(h.maxLinkCount)) +
                            Align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) +
                            Align4(sizeof(float) * 3 * n(h.detailVertCount)) +
                            Align4(sizeof(unsigned char) * 4 * n(h.detailTriCount)) +
                            Align4(sizeof(dtBVNode) * n(h.bvNodeCount)) +
                            Align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
    return expected == size;
}

// Appends values as raw bytes in the machine's own byte order, without padding or type marks, so
// Reader must ask for the same types in the same order.
class Writer {
public:
    template <class T>
    void Put(const T& v) {
        auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    void PutBytes(const std::vector<uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    std::vector<uint8_t> bytes;
};

// Bounds-checked reading over bytes it does not own. pos_ stays at or below the size, so the
// subtractions cannot wrap; a failed read leaves the position and the target unchanged.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : bytes_(b) {}
    template <class T>
    bool Get(T& v) {
        if (bytes_.size() - pos_ < sizeof v) return false;
        // Fields follow each other unaligned, hence a copy rather than a pointer cast.
        std::memcpy(&v, bytes_.data() + pos_, sizeof v);
        pos_ += sizeof v;
        return true;
    }
    bool GetBytes(size_t n, std::vector<uint8_t>& out) {
        // Compares n with what is left; pos_ + n could wrap for a huge n.
        if (bytes_.size() - pos_ < n) return false;
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return true;
    }
    size_t remaining() const { return bytes_.size() - pos_; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// Nothing when the file cannot be opened or read. An empty file gives an empty vector, which
// Deserialize turns down by its size.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Writes through a temporary file in the same folder and renames it over the target, so a crash mid-write
// leaves either the old file or none, never a torn one.
bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (ec) return false;
    std::filesystem::path tmp = path;
    // The process id keeps two running processes from writing the same temporary file.
    tmp += fmt::format(".{}.tmp", ::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out, so that a full disk shows in the stream state before the
        // rename; leaving the block then closes the file.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

// Adds three vertices of its own, sharing none with earlier triangles. base is read before the
// insert: with one triangle stored it is 3, and the new indices are 3, 4, 5.
void NavGeometry::AddTriangle(const float a[3], const float b[3], const float c[3]) {
    const int base = static_cast<int>(vertexCount());
    vertices.insert(vertices.end(), {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// A radius of 0.5 gives about 0.167. With both values zero the result is zero, which Build
// rejects.
float NavBuildSettings::resolvedCellSize() const { return cellSize > 0 ? cellSize : agentRadius / 3.0f; }
// Follows the resolved cell size, so a cellSize of 0.3 alone gives a height of 0.15.
float NavBuildSettings::resolvedCellHeight() const {
    return cellHeight > 0 ? cellHeight : resolvedCellSize() * 0.5f;
}

// A setting that changes the mesh must be added here, or a stale cache file would still match.
// workerThreads stays out because it affects only how the work is shared.
uint64_t NavMeshBuilder::Hash(const NavGeometry& geometry, const NavBuildSettings& s) {
    Fnv f;
    f.AddValue(kFormatVersion);
    f.AddValue(DT_NAVMESH_VERSION);
    // Resolved cell sizes go in, so a zero and the explicit value it resolves to share one cache
    // file.
    const float floats[] = {s.agentRadius,          s.agentHeight,         s.agentMaxClimb,
                            s.agentMaxSlope,        s.resolvedCellSize(),  s.resolvedCellHeight(),
                            s.minRegionArea,        s.edgeMaxLength,       s.edgeMaxError,
                            s.detailSampleDistance, s.detailSampleMaxError};
    f.Add(floats, sizeof floats);
    f.AddValue(s.tileSize);
    // The lengths mark where vertices end and indices begin, which the running hash would not
    // show.
    const uint64_t nv = geometry.vertices.size(), ni = geometry.indices.size();
    f.AddValue(nv);
    f.AddValue(ni);
    f.Add(geometry.vertices.data(), nv * sizeof(float));
    f.Add(geometry.indices.data(), ni * sizeof(int));
    return f.h;
}

// Rejected input or input without triangles still yields the agent fields, hash and tile width,
// but no tiles.
NavMeshData NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                  NavBuildStats* stats) {
    const auto start = std::chrono::steady_clock::now();
    NavBuildStats local;
    NavMeshData out;
    out.sourceHash = Hash(geometry, settings);
    out.agentRadius = settings.agentRadius;
    out.agentHeight = settings.agentHeight;
    out.agentMaxClimb = settings.agentMaxClimb;
    // Set even for an empty mesh: a cache file of it must load back like any other.
    out.tileWidth =
        static_cast<float>(std::max(1, settings.tileSize)) * std::max(0.01f, settings.resolvedCellSize());

    // Triangles must index real vertices; a bad index would make Recast read out of bounds.
    const size_t nverts = geometry.vertexCount();
    const size_t ntris = geometry.triangleCount();
    bool valid = geometry.vertices.size() % 3 == 0 && geometry.indices.size() % 3 == 0 &&
                 settings.tileSize > 0 && settings.agentRadius >= 0 && settings.agentHeight > 0 &&
                 settings.resolvedCellSize() > 0;
    // Stops at the first bad index, and does not start when an earlier check failed.
    for (size_t i = 0; valid && i < geometry.indices.size(); ++i)
        valid = geometry.indices[i] >= 0 && static_cast<size_t>(geometry.indices[i]) < nverts;
    if (!valid) {
        Debug::LogError(
            "{}: navmesh input rejected: {} floats, {} indices (need xyz triples, index triples in "
            "range, positive tile size, height and cell size)",
            kNavLog, geometry.vertices.size(), geometry.indices.size());
    }

    if (valid && ntris > 0) {
        Grid grid;
        grid.cs = settings.resolvedCellSize();
        grid.ch = settings.resolvedCellHeight();
        // rcCalcBounds reads the first vertex unconditionally; one exists, since there is a
        // triangle and its indices are in range.
        rcCalcBounds(geometry.vertices.data(), static_cast<int>(nverts), grid.bmin, grid.bmax);
        int gw = 0, gh = 0;
        rcCalcGridSize(grid.bmin, grid.bmax, grid.cs, &gw, &gh);
        // Rounds up so a partial last tile counts: 300 cells at tileSize 128 give (300 + 127) /
        // 128 = 3. A level with no extent along an axis still gets one tile.
        grid.tilesX = std::max(1, (gw + settings.tileSize - 1) / settings.tileSize);
        grid.tilesZ = std::max(1, (gh + settings.tileSize - 1) / settings.tileSize);
        // Used for its borderSize alone, so that binning and TileBounds work with the same border.
        const rcConfig cfg = MakeConfig(settings, grid);

        // Bin triangles by the tiles their XZ box overlaps (tile bounds grown by the border).
        std::vector<std::vector<int>> perTile(static_cast<size_t>(grid.tilesX * grid.tilesZ));
        const float tileWorld = static_cast<float>(settings.tileSize) * grid.cs;
        const float border = static_cast<float>(cfg.borderSize) * grid.cs;
        for (size_t t = 0; t < ntris; ++t) {
            // Slot 0 is X and slot 1 is Z; the infinities let the first vertex set both ends.
            float mn[2] = {INFINITY, INFINITY}, mx[2] = {-INFINITY, -INFINITY};
            for (int k = 0; k < 3; ++k) {
                const float* v = &geometry.vertices[static_cast<size_t>(geometry.indices[t * 3 + k]) * 3];
                mn[0] = std::min(mn[0], v[0]);
                mx[0] = std::max(mx[0], v[0]);
                mn[1] = std::min(mn[1], v[2]);
                mx[1] = std::max(mx[1], v[2]);
            }
            // The clamp keeps boxes that the border pushes past the level's edge inside the grid.
            // With tiles 32 wide from 0 and a border of 1.5, a triangle from 0 to 32 reaches -1.5
            // (tile -1, clamped to 0) and 33.5 (tile 1), so it goes into tiles 0 and 1.
            const auto tileOf = [&](float w, float o, int n) {
                return std::clamp(static_cast<int>(std::floor((w - o) / tileWorld)), 0, n - 1);
            };
            const int x0 = tileOf(mn[0] - border, grid.bmin[0], grid.tilesX);
            const int x1 = tileOf(mx[0] + border, grid.bmin[0], grid.tilesX);
            const int z0 = tileOf(mn[1] - border, grid.bmin[2], grid.tilesZ);
            const int z1 = tileOf(mx[1] + border, grid.bmin[2], grid.tilesZ);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x)
                    perTile[static_cast<size_t>(z * grid.tilesX + x)].push_back(static_cast<int>(t));
        }

        const int tileCount = grid.tilesX * grid.tilesZ;
        // Sized before the workers start and not resized while they run, so each can write its own
        // slot without a lock.
        std::vector<TileResult> results(static_cast<size_t>(tileCount));
        const TileJob job{&geometry, &settings, &grid, &perTile};
        std::atomic<int> next{0};
        // fetch_add hands out each index once. Slots go by index, not by finishing time, so the
        // tile order does not depend on the thread count. With tilesX = 3, index 5 is tile (2, 1).
        auto work = [&] {
            for (int i; (i = next.fetch_add(1)) < tileCount;)
                results[static_cast<size_t>(i)] = BuildTile(job, i % grid.tilesX, i / grid.tilesX);
        };
        // hardware_concurrency may return 0, which the clamp raises to 1; an explicit
        // workerThreads is not held to 8.
        int threads = settings.workerThreads > 0
                          ? settings.workerThreads
                          : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
        threads = std::min(threads, tileCount);
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread works too; with one tile no thread is started.
        for (int i = 1; i < threads; ++i) pool.emplace_back(work);
        work();
        // Results may be read only after the joins, which also make the workers' writes visible
        // here.
        for (auto& t : pool) t.join();

        // Tile and polygon numbers share 22 bits of Detour's 32-bit reference, leaving the 10 salt
        // bits it insists on. Six tiles round up to 8, so 3 bits: maxTiles is 8 and
        // maxPolysPerTile 2^19 = 524288. At the cap of 14 tile bits, 256 polygons remain per tile.
        const int tileBits = std::min(IntLog2(NextPow2(static_cast<unsigned>(tileCount))), 14);
        out.maxTiles = 1 << tileBits;
        out.maxPolysPerTile = 1 << (22 - tileBits);
        rcVcopy(out.origin, grid.bmin);
        out.tileWidth = tileWorld;
        for (int i = 0; i < tileCount; ++i) {
            TileResult& r = results[static_cast<size_t>(i)];
            if (r.failed) {
                ++local.tilesFailed;
                Debug::LogError("{}: navmesh tile ({}, {}) failed: {}", kNavLog, i % grid.tilesX,
                                i / grid.tilesX, fmt::join(r.errors, "; "));
                continue;
            }
            // An empty tile counts as neither built nor failed.
            if (r.data.empty()) continue;
            // A higher polygon number would spill into the tile bits of a reference.
            if (r.polygons > out.maxPolysPerTile) {
                ++local.tilesFailed;
                Debug::LogError("{}: navmesh tile ({}, {}) has {} polygons, more than {} fit", kNavLog,
                                i % grid.tilesX, i / grid.tilesX, r.polygons, out.maxPolysPerTile);
                continue;
            }
            ++local.tilesBuilt;
            local.polygons += r.polygons;
            out.tiles.push_back(std::move(r.data));
        }
    }
    local.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (stats) *stats = local;
    return out;
}

// Integers are written at fixed widths and each tile after its byte count, which is how
// Deserialize finds the next one.
std::vector<uint8_t> NavMeshBuilder::Serialize(const NavMeshData& d) {
    Writer w;
    w.bytes.insert(w.bytes.end(), std::begin(kMagic), std::end(kMagic));
    w.Put(kFormatVersion);
    w.Put(static_cast<int32_t>(DT_NAVMESH_VERSION));
    w.Put(d.sourceHash);
    for (float f : d.origin) w.Put(f);
    w.Put(d.tileWidth);
    w.Put(static_cast<int32_t>(d.maxTiles));
    w.Put(static_cast<int32_t>(d.maxPolysPerTile));
    w.Put(d.agentRadius);
    w.Put(d.agentHeight);
    w.Put(d.agentMaxClimb);
    w.Put(static_cast<uint32_t>(d.tiles.size()));
    for (const auto& t : d.tiles) {
        w.Put(static_cast<uint32_t>(t.size()));
        w.PutBytes(t);
    }
    // The checksum covers everything before it, magic included, so it has to be written last.
    Fnv f;
    f.Add(w.bytes.data(), w.bytes.size());
    w.Put(f.h);
    // A member is not moved implicitly on return; without the move the whole buffer would be
    // copied.
    return std::move(w.bytes);
}

std::optional<NavMeshData> NavMeshBuilder::Deserialize(std::span<const uint8_t> bytes,
                                                       uint64_t expectedHash) {
    // Keeps both subtractions of sizes below from wrapping.
    if (bytes.size() < sizeof kMagic + sizeof(uint64_t)) return std::nullopt;
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    const size_t bodySize = bytes.size() - sizeof(uint64_t);
    Fnv f;
    f.Add(bytes.data(), bodySize);
    uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + bodySize, sizeof stored);
    if (stored != f.h) return std::nullopt;

    // Leaves out the magic and the trailing checksum, so a fully read body ends with nothing
    // remaining.
    Reader r(bytes.subspan(sizeof kMagic, bodySize - sizeof kMagic));
    NavMeshData d;
    uint32_t version = 0, tileCount = 0;
    int32_t detourVersion = 0, maxTiles = 0, maxPolys = 0;
    if (!r.Get(version) || version != kFormatVersion) return std::nullopt;
    if (!r.Get(detourVersion) || detourVersion != DT_NAVMESH_VERSION) return std::nullopt;
    // Guards against a file renamed to another input's hash.
    if (!r.Get(d.sourceHash) || d.sourceHash != expectedHash) return std::nullopt;
    for (float& o : d.origin)
        if (!r.Get(o)) return std::nullopt;
    if (!r.Get(d.tileWidth) || !r.Get(maxTiles) || !r.Get(maxPolys) || !r.Get(d.agentRadius) ||
        !r.Get(d.agentHeight) || !r.Get(d.agentMaxClimb) || !r.Get(tileCount))
        return std::nullopt;
    // Bounds tileCount before the resize below. The negated comparison also rejects a NaN width.
    if (maxTiles < 1 || maxPolys < 1 || maxTiles > (1 << 14) || tileCount > static_cast<uint32_t>(maxTiles) ||
        !(d.tileWidth > 0))
        return std::nullopt;
    d.maxTiles = maxTiles;
    d.maxPolysPerTile = maxPolys;
    d.tiles.resize(tileCount);
    for (auto& tile : d.tiles) {
        uint32_t size = 0;
        // The minimum size must hold before the header is copied out of the tile.
        if (!r.Get(size) || size < sizeof(dtMeshHeader) || !r.GetBytes(size, tile)) return std::nullopt;
        dtMeshHeader h;
        std::memcpy(&h, tile.data(), sizeof h);
        if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.polyCount > maxPolys ||
            !TileLayoutMatches(h, tile.size()))
            return std::nullopt;
    }
    if (r.remaining() != 0) return std::nullopt;
    return d;
}

// Pads with zeros to 16 hex digits: hash 255 gives 00000000000000ff.bin.
std::filesystem::path NavMeshBuilder::CacheFile(const std::filesystem::path& cacheDir, uint64_t hash) {
    return cacheDir / fmt::format("{:016x}.bin", hash);
}

NavMeshData NavMeshBuilder::BuildCached(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        const std::filesystem::path& cacheDir, NavBuildStats* stats) {
    const auto start = std::chrono::steady_clock::now();
    const uint64_t hash = Hash(geometry, settings);
    // Becomes true only when a file was read but refused; a missing file is an ordinary first
    // build.
    bool rejected = false;
    if (!cacheDir.empty()) {
        const auto file = CacheFile(cacheDir, hash);
        if (auto bytes = ReadFile(file)) {
            if (auto data = Deserialize(*bytes, hash)) {
                if (stats) {
                    *stats = {};
                    stats->fromCache = true;
                    // No build ran, so the counts are recovered from the tiles themselves.
                    stats->tilesBuilt = static_cast<int>(data->tiles.size());
                    for (const auto& tile : data->tiles) {
                        dtMeshHeader h;  // Deserialize checked that every tile starts with one
                        std::memcpy(&h, tile.data(), sizeof h);
                        stats->polygons += h.polyCount;
                    }
                    stats->milliseconds =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                            .count();
                }
                return std::move(*data);
            }
            rejected = true;
            Debug::LogWarning("{}: navmesh cache {} is unusable; rebuilding", kNavLog, file.string());
        }
    }
    NavBuildStats local;
    NavMeshData data = Build(geometry, settings, &local);
    local.cacheRejected = rejected;
    // Caching a mesh with failed tiles would make its holes permanent, as later runs would load it
    // instead of trying again.
    if (!cacheDir.empty() && local.tilesFailed == 0) {
        const auto file = CacheFile(cacheDir, hash);
        // A failed write costs only the next run's time; the mesh is still returned.
        if (!WriteFileAtomic(file, Serialize(data)))
            Debug::LogWarning("{}: could not write navmesh cache {}", kNavLog, file.string());
    }
    if (stats) *stats = local;
    return data;
}

}  // namespace engine::nav
