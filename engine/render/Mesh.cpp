/*
 * Stores editable triangle meshes and generates the built-in primitive shapes. Edits follow one
 * path: a setter checks its input against the current vertices and indices, replaces the stored
 * stream only if it fits, and then takes a new version number through Touch. Because indices are
 * checked against the vertices already present, vertices must be set before triangles and before
 * the other streams. Primitives are made by Builder, which appends parametric grids to shared
 * arrays and hands them to the same setters. The shared primitives are cached by type, and their
 * pointer identity is what links a full-detail mesh to its coarse version.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Debug.h"
#include "engine/render/RenderLog.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>

namespace engine {

uint64_t Mesh::NextVersion() {
    // Unique across all meshes, so a new mesh that reuses a freed one's address never matches its GPU copy.
    static std::atomic<uint64_t> counter{1};
    return counter++;
}

void Mesh::Touch() { version_ = NextVersion(); }

// Returns one more than the largest index in use, which is the smallest vertex count the triangles
// allow: indices 0, 1, 2 give 3. The flag separates a mesh that uses only index 0 (result 1) from
// one with no indices (result 0).
uint32_t Mesh::MaxIndex() const {
    uint32_t m = 0;
    bool any = false;
    for (const auto& sm : subMeshes_)
        for (uint32_t i : sm) {
            m = std::max(m, i);
            any = true;
        }
    return any ? m + 1 : 0;
}

bool Mesh::SetVertices(std::vector<Vector3> v) {
    // Tested before anything is modified, so a rejected call leaves the other streams intact. To
    // shrink a mesh below what its triangles use, shorten the triangles or call Clear first.
    if (v.size() < MaxIndex()) {
        Debug::LogError("{}: Mesh '{}': {} vertices are too few for its triangles, which use {}", kRenderLog,
                        name, v.size(), MaxIndex());
        return false;
    }
    // With an unchanged count the other streams stay, so a deformed mesh keeps its old normals
    // until RecalculateNormals or SetNormals is called. Going from 4 to 6 vertices drops 4-entry
    // normals, colours and UVs.
    if (v.size() != vertices_.size()) {
        if (normals_.size() != v.size()) normals_.clear();
        if (colors_.size() != v.size()) colors_.clear();
        if (uv_.size() != v.size()) uv_.clear();
    }
    vertices_ = std::move(v);
    RecalculateBounds();
    Touch();
    return true;
}

template <class T>
static bool CheckStream(const std::string& mesh, const char* what, const std::vector<T>& s, size_t count) {
    // An empty stream is accepted for any vertex count, which is how a caller removes normals,
    // colours or UVs.
    if (s.empty() || s.size() == count) return true;
    Debug::LogError("{}: Mesh '{}': {} has {} entries but the mesh has {} vertices", kRenderLog, mesh, what,
                    s.size(), count);
    return false;
}

bool Mesh::SetNormals(std::vector<Vector3> n) {
    if (!CheckStream(name, "normals", n, vertices_.size())) return false;
    normals_ = std::move(n);
    Touch();
    return true;
}

bool Mesh::SetColors(std::vector<Color> c) {
    if (!CheckStream(name, "colors", c, vertices_.size())) return false;
    colors_ = std::move(c);
    Touch();
    return true;
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!CheckStream(name, "uv", uv, vertices_.size())) return false;
    uv_ = std::move(uv);
    Touch();
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    // A negative count is treated as 0 and removes every sub-mesh.
    subMeshes_.resize(static_cast<size_t>(std::max(0, count)));
    Touch();
}

const std::vector<uint32_t>& Mesh::GetIndices(int subMesh) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<uint32_t> empty;
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("{}: Mesh '{}': sub-mesh {} out of range (count {})", kRenderLog, name, subMesh,
                        subMeshCount());
        return empty;
    }
    return subMeshes_[static_cast<size_t>(subMesh)];
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) {
        Debug::LogError("{}: Mesh '{}': negative sub-mesh index {}", kRenderLog, name, subMesh);
        return false;
    }
    if (indices.size() % 3 != 0) {
        Debug::LogError("{}: Mesh '{}': {} indices is not a whole number of triangles", kRenderLog, name,
                        indices.size());
        return false;
    }
    // All indices are checked before the sub-mesh list is touched, so one bad index rejects the
    // whole list and adds no sub-mesh.
    for (uint32_t i : indices)
        if (i >= vertices_.size()) {
            Debug::LogError("{}: Mesh '{}': index {} out of range ({} vertices)", kRenderLog, name, i,
                            vertices_.size());
            return false;
        }
    // Setting a sub-mesh past the end also creates the ones before it: sub-mesh 2 on a mesh
    // without any gives three, the first two empty.
    if (static_cast<size_t>(subMesh) >= subMeshes_.size())
        subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    Touch();
    return true;
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    all.reserve(indexCount());
    for (const auto& sm : subMeshes_) all.insert(all.end(), sm.begin(), sm.end());
    return all;
}

size_t Mesh::indexCount() const {
    size_t n = 0;
    for (const auto& sm : subMeshes_) n += sm.size();
    return n;
}

// The name is kept. With no indices left, SetVertices then accepts any count, so Clear is the way
// to start a rebuild with fewer vertices.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    subMeshes_.clear();
    bounds_ = {};
    Touch();
}

// Smoothing follows shared indices, not positions: two vertices at the same place with different
// indices keep separate normals, which leaves a hard edge between their faces.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    for (const auto& sm : subMeshes_)
        for (size_t t = 0; t + 2 < sm.size(); t += 3) {
            uint32_t a = sm[t], b = sm[t + 1], c = sm[t + 2];
            // Unnormalised cross product: its length is twice the area, which weights the sum.
            Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    // The sum is also near zero when all triangles at a vertex have no area or their normals
    // cancel out. Those vertices get +Y too, since a near-zero vector has no direction to
    // normalise.
    for (auto& v : n) v = v.sqrMagnitude() > 1e-20f ? v.normalized() : Vector3::up();
    normals_ = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Seeded with a real vertex rather than zero, so the box does not stretch to the origin: x
    // values from 1 to 3 give centre 2 and extent 1.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

// Works in two passes: the first drops unusable sources and finds which streams all the rest have,
// the second copies vertices and shifts indices. Each source brings its mesh's whole vertex array,
// even vertices its sub-mesh does not use, so two sub-meshes of one mesh store its vertices twice.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& sources, bool mergeSubMeshes, bool useMatrices) {
    // Borrowed pointers into the sources. When a source is this mesh they point into its own
    // members, so they may be used only until those members are replaced at the end.
    struct Part {
        const Mesh* mesh;
        const std::vector<uint32_t>* indices;
        const Matrix4x4* matrix;
    };
    std::vector<Part> parts;
    bool allNormals = true, allColors = true, allUV = true;
    for (size_t k = 0; k < sources.size(); ++k) {
        const auto& s = sources[k];
        if (!s.mesh) {
            Debug::LogError("{}: CombineMeshes into '{}': source {} has no mesh", kRenderLog, name, k);
            continue;
        }
        if (s.subMeshIndex < 0 || s.subMeshIndex >= s.mesh->subMeshCount()) {
            Debug::LogError("{}: CombineMeshes into '{}': source {} ('{}') has no sub-mesh {}", kRenderLog,
                            name, k, s.mesh->name, s.subMeshIndex);
            continue;
        }
        parts.push_back(
            {s.mesh.get(), &s.mesh->subMeshes_[static_cast<size_t>(s.subMeshIndex)], &s.transform});
        // One source without a stream removes it from the result, because a partly filled stream
        // would not match the vertex count. A source mesh with no vertices has empty streams and
        // counts as lacking them.
        allNormals = allNormals && !s.mesh->normals_.empty();
        allColors = allColors && !s.mesh->colors_.empty();
        allUV = allUV && !s.mesh->uv_.empty();
    }
    size_t vcount = 0;
    for (const auto& p : parts) vcount += p.mesh->vertices_.size();

    // Build into locals: a source may be this very mesh.
    std::vector<Vector3> verts, norms;
    std::vector<Color> cols;
    std::vector<Vector2> uvs;
    // Sub-meshes are numbered by accepted part, not by source: if source 1 of 0, 1, 2 is skipped,
    // source 2 becomes sub-mesh 1. Merging with no accepted part leaves no sub-mesh at all.
    std::vector<std::vector<uint32_t>> subs(mergeSubMeshes ? (parts.empty() ? 0 : 1) : parts.size());
    verts.reserve(vcount);
    if (allNormals) norms.reserve(vcount);
    if (allColors) cols.reserve(vcount);
    if (allUV) uvs.reserve(vcount);
    for (size_t k = 0; k < parts.size(); ++k) {
        const Part& p = parts[k];
        // Indices of this part count from its own first vertex, so they are shifted by the
        // vertices already written: after a part with 4 vertices, index 2 becomes 6.
        const uint32_t base = static_cast<uint32_t>(verts.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
        // Stretching x by 2 turns the normal (1, 1, 0) towards (0.5, 1, 0), where the plain matrix
        // would give (2, 1, 0). The result is normalised because its length changes as well.
        const Matrix4x4 normalMatrix = useMatrices ? p.matrix->inverse().transpose() : Matrix4x4{};
        for (size_t i = 0; i < p.mesh->vertices_.size(); ++i) {
            verts.push_back(useMatrices ? p.matrix->MultiplyPoint3x4(p.mesh->vertices_[i])
                                        : p.mesh->vertices_[i]);
            if (allNormals) {
                Vector3 n = p.mesh->normals_[i];
                norms.push_back(useMatrices ? normalMatrix.MultiplyVector(n).normalized() : n);
            }
            if (allColors) cols.push_back(p.mesh->colors_[i]);
            if (allUV) uvs.push_back(p.mesh->uv_[i]);
        }
        auto& dst = subs[mergeSubMeshes ? 0 : k];
        dst.reserve(dst.size() + p.indices->size());
        for (uint32_t i : *p.indices) dst.push_back(base + i);
    }
    // From here on the parts may refer to replaced data. The members are assigned directly,
    // without the setters' checks; the loop above already gives every stream one entry per vertex
    // or none.
    vertices_ = std::move(verts);
    normals_ = std::move(norms);
    colors_ = std::move(cols);
    uv_ = std::move(uvs);
    subMeshes_ = std::move(subs);
    RecalculateBounds();
    Touch();
}

// ---- primitives
// ---------------------------------------------------------------------------------------------

namespace {

// Collects one primitive. Each shape call appends to the same arrays, so a cylinder is a side grid
// followed by two discs. Finish moves the arrays out, so a Builder makes a single mesh.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;

    // A (cols+1) x (rows+1) vertex grid from a parametric patch. The winding of the whole patch is chosen
    // from its largest cell so that front faces point along the supplied normals (a patch has one
    // orientation, and the largest cell is never one of the degenerate cells at a pole).
    void Grid(int cols, int rows, const std::function<void(float, float, Vector3&, Vector3&)>& at) {
        // Vertices from earlier grids stay in place, so this grid's indices start after them.
        const uint32_t base = static_cast<uint32_t>(v.size());
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= cols; ++i) {
                float s = static_cast<float>(i) / static_cast<float>(cols);
                float t = static_cast<float>(j) / static_cast<float>(rows);
                Vector3 p, nn;
                at(s, t, p, nn);
                v.push_back(p);
                n.push_back(nn);
                uv.push_back({s, t});
            }
        // Rows are stored one after another: with cols = 2 a row holds 3 vertices, and id(1, 1) is
        // base + 4.
        auto id = [&](int i, int j) { return base + static_cast<uint32_t>(j * (cols + 1) + i); };
        // Below any squared length, so the first cell is always taken as the initial best.
        float best = -1;
        bool flip = false;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                Vector3 a = v[id(i, j)], b = v[id(i + 1, j)], c = v[id(i, j + 1)], d = v[id(i + 1, j + 1)];
                // Adds the cross products of both triangles of the cell, so a cell with one
                // collapsed triangle still yields a direction.
                Vector3 f = Vector3::Cross(b - a, c - a) + Vector3::Cross(d - b, c - b);
                if (f.sqrMagnitude() > best) {
                    best = f.sqrMagnitude();
                    Vector3 avg = n[id(i, j)] + n[id(i + 1, j)] + n[id(i, j + 1)] + n[id(i + 1, j + 1)];
                    // Compared with the sum of the corner normals. For Plane, b - a runs along +X
                    // and c - a along +Z, whose cross product is -Y against a +Y normal, so the
                    // patch is flipped.
                    flip = Vector3::Dot(f, avg) < 0;
                }
            }
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                uint32_t a = id(i, j), b = id(i + 1, j), c = id(i, j + 1), d = id(i + 1, j + 1);
                // Both orders split the cell along the same b-c diagonal; only the facing differs.
                if (!flip)
                    idx.insert(idx.end(), {a, b, c, b, d, c});
                else
                    idx.insert(idx.end(), {a, c, b, b, c, d});
            }
    }

    // A flat rectangle: origin corner plus two edge vectors.
    void Rect(Vector3 origin, Vector3 du, Vector3 dv, Vector3 normal, int cols = 1, int rows = 1) {
        Grid(cols, rows, [&](float s, float t, Vector3& p, Vector3& nn) {
            p = origin + du * s + dv * t;
            nn = normal;
        });
    }

    // Surface of revolution about +Y. profile(t) gives radius, height and the profile normal (nr, ny).
    void Lathe(int segments, int rows,
               const std::function<void(float, float&, float&, float&, float&)>& profile) {
        // s runs around the axis and t along the profile. The first and last columns lie at the
        // same place, at angles 0 and 2 pi, but stay separate vertices so that u can reach 1 at
        // the seam instead of jumping back to 0.
        Grid(segments, rows, [&](float s, float t, Vector3& p, Vector3& nn) {
            // Left unset here, so a profile must write all four values on each call.
            float r, y, nr, ny;
            profile(t, r, y, nr, ny);
            float a = s * 2 * Mathf::PI;
            float c = std::cos(a), sn = std::sin(a);
            p = {r * c, y, r * sn};
            nn = Vector3{nr * c, ny, nr * sn}.normalized();
        });
    }

    // A one-row lathe whose radius grows from 0 at the centre to the rim. The centre is segments +
    // 1 coincident vertices. The sign of ny decides which side is the front, since Grid derives
    // the winding from the normals.
    void Disc(int segments, float y, float radius, float ny) {
        Lathe(segments, 1, [&](float t, float& r, float& yy, float& nr, float& nny) {
            r = radius * t;
            yy = y;
            nr = 0;
            nny = ny;
        });
    }

    std::shared_ptr<Mesh> Finish(const char* meshName) {
        auto m = std::make_shared<Mesh>(meshName);
        // Vertices go first: the setters after this check their stream lengths and indices against
        // the vertex count.
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(idx), 0);
        return m;
    }
};

// Tessellation of the round primitives: full detail, and the coarse version distant ones are drawn with.
struct Detail {
    // A round patch has segments * rows * 2 triangles, so the sphere has 24 * 16 * 2 = 768 in full
    // and 10 * 6 * 2 = 120 when coarse.
    int segments, sphereRows, hemiRows;
};
constexpr Detail kFull{24, 16, 8}, kCoarse{10, 6, 3};

std::shared_ptr<Mesh> Build(PrimitiveType type, const Detail& detail = kFull) {
    const int kSegments = detail.segments;
    Builder b;
    const float h = 0.5f;
    switch (type) {
        case PrimitiveType::Cube:
            // Each face is its own grid with 4 vertices, 24 in all, because corners shared between
            // faces could not hold three different normals.
            b.Rect({-h, -h, h}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
            b.Rect({h, -h, -h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
            b.Rect({h, -h, h}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});
            b.Rect({-h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
            b.Rect({-h, h, h}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
            b.Rect({-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
            break;
        case PrimitiveType::Sphere:
            b.Lathe(kSegments, detail.sphereRows, [](float t, float& r, float& y, float& nr, float& ny) {
                // The latitude runs from -90 degrees at t = 0 through the equator at t = 0.5 to
                // +90 degrees. On a sphere the normal is the position's direction, so position is
                // the normal times the radius.
                float phi = (t - 0.5f) * Mathf::PI;
                nr = std::cos(phi);
                ny = std::sin(phi);
                r = 0.5f * nr;
                y = 0.5f * ny;
            });
            break;
        case PrimitiveType::Capsule: {
            // Bottom hemisphere, straight part, top hemisphere as one smooth profile: 8 + 1 + 8 rows.
            const int hemi = detail.hemiRows, rows = 2 * hemi + 1;
            b.Lathe(kSegments, rows, [&](float t, float& r, float& y, float& nr, float& ny) {
                // In full detail there are 17 rows: row 0 is the bottom pole at y = -1, row 8 the
                // lower rim at -0.5, row 9 the upper rim at 0.5 and row 17 the top pole at 1.
                float row = t * rows;
                if (row <= hemi) {
                    float phi = (row / hemi - 1) * Mathf::PI / 2;
                    nr = std::cos(phi);
                    ny = std::sin(phi);
                    y = -0.5f + 0.5f * ny;
                } else if (row >= hemi + 1) {
                    float phi = ((row - hemi - 1) / hemi) * Mathf::PI / 2;
                    nr = std::cos(phi);
                    ny = std::sin(phi);
                    y = 0.5f + 0.5f * ny;
                } else {
                    // Grid rows fall on whole numbers, so this branch only catches a row that
                    // rounding pushed just inside the straight part. It joins both rims without a
                    // step, so such a row still lands in the right place.
                    nr = 1;
                    ny = 0;
                    y = -0.5f + (row - hemi);
                }
                r = 0.5f * nr;
            });
            break;
        }
        case PrimitiveType::Cylinder:
            b.Lathe(kSegments, 1, [](float t, float& r, float& y, float& nr, float& ny) {
                r = 0.5f;
                y = -1 + 2 * t;
                nr = 1;
                ny = 0;
            });
            // The caps have their own rim vertices with vertical normals, so the edge to the side
            // stays sharp.
            b.Disc(kSegments, 1, 0.5f, 1);
            b.Disc(kSegments, -1, 0.5f, -1);
            break;
        case PrimitiveType::Cone: {
            // Side normals lean up by the slope: radius 0.5 over height 1.
            const float len = std::sqrt(1.0f + 0.25f);
            b.Lathe(kSegments, 1, [&](float t, float& r, float& y, float& nr, float& ny) {
                // The radius shrinks to 0 at the tip, where every column keeps its own vertex and
                // normal, so the side shades smoothly around the cone.
                r = 0.5f * (1 - t);
                y = -0.5f + t;
                // The side runs inwards 0.5 for each 1 upwards, so (1, 0.5) is perpendicular to
                // it; divided by its length of about 1.118 this is roughly (0.894, 0.447).
                nr = 1 / len;
                ny = 0.5f / len;
            });
            b.Disc(kSegments, -0.5f, 0.5f, -1);
            break;
        }
        case PrimitiveType::Plane:
            // Split into 10 by 10 cells of size 1, which gives 121 vertices.
            b.Rect({-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0}, 10, 10);
            break;
        case PrimitiveType::Quad:
            b.Rect({-h, -h, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
            break;
    }
    return b.Finish(Mesh::PrimitiveName(type));
}

// The list that name lookup and CoarseVersionOf search. A new primitive type has to be added here,
// in Build and PrimitiveName, and to the size of both caches, which are indexed by the enum value.
constexpr std::array<PrimitiveType, 7> kAllPrimitives = {
    PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder, PrimitiveType::Cube,
    PrimitiveType::Plane,  PrimitiveType::Quad,    PrimitiveType::Cone};

}  // namespace

const char* Mesh::PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
        case PrimitiveType::Cone:
            return "Cone";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

// The match is case-sensitive and covers the whole name; out is left untouched when nothing
// matches.
bool Mesh::PrimitiveFromName(std::string_view n, PrimitiveType& out) {
    for (PrimitiveType t : kAllPrimitives)
        if (n == PrimitiveName(t)) {
            out = t;
            return true;
        }
    return false;
}

std::shared_ptr<const Mesh> Mesh::GetPrimitive(PrimitiveType type) {
    static std::array<std::shared_ptr<const Mesh>, 7> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    // Built on first request. The cache holds its own reference, so the mesh stays alive and its
    // address stays the same for later identity checks.
    if (!slot) slot = Build(type);
    return slot;
}

std::shared_ptr<const Mesh> Mesh::GetCoarsePrimitive(PrimitiveType type) {
    static std::array<std::shared_ptr<const Mesh>, 7> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) {
        const bool round = type == PrimitiveType::Sphere || type == PrimitiveType::Capsule ||
                           type == PrimitiveType::Cylinder || type == PrimitiveType::Cone;
        // Flat shapes return the full-detail pointer itself, so no second copy is built for them.
        slot = round ? std::shared_ptr<const Mesh>(Build(type, kCoarse)) : GetPrimitive(type);
    }
    return slot;
}

// Compares pointers, not contents: a mesh from CreatePrimitive gives null even if it was never
// edited, and so does the coarse version of a round shape. The search builds any full-detail
// primitive it passes that is not cached yet.
std::shared_ptr<const Mesh> Mesh::CoarseVersionOf(const std::shared_ptr<const Mesh>& mesh) {
    for (PrimitiveType t : kAllPrimitives)
        if (mesh == GetPrimitive(t)) return GetCoarsePrimitive(t);
    return nullptr;
}

// Bypasses the cache, so edits to the result never reach the shared primitive.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) { return Build(type); }

}  // namespace engine
