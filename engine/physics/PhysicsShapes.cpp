// Bullet shapes from collider descriptions, point containment, and the static geometry handed to navigation.

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsLog.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/render/Mesh.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Collision margin given to each convex hull in BuildShape, in world units because it is set after
// the points are scaled.
constexpr float kHullMargin = 0.01f;
constexpr int kHullMaxPoints = 64;  // larger point clouds are reduced to their hull first

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

// Returns the Bullet-ready copy of a mesh, shared by every collider that uses the same mesh at the
// same version. A mesh whose version changed gets a new entry, and Flush drops the old one once no
// collider holds it. The entry also holds the mesh itself, so its address cannot be reused by
// another mesh while the key is in the cache.
std::shared_ptr<MeshShapeData> WorldImpl::MeshData(const std::shared_ptr<const Mesh>& mesh) {
    auto key = std::make_pair(mesh.get(), mesh->version());
    if (auto it = meshCache_.find(key); it != meshCache_.end()) return it->second;
    auto data = std::make_shared<MeshShapeData>();
    data->mesh = mesh;
    data->version = mesh->version();
    data->vertices.reserve(mesh->vertices().size() * 3);
    for (const Vector3& v : mesh->vertices()) {
        data->vertices.push_back(v.x);
        data->vertices.push_back(v.y);
        data->vertices.push_back(v.z);
    }
    for (uint32_t i : mesh->triangles()) data->indices.push_back(static_cast<int>(i));
    // A mesh without triangles or vertices yields null and is not cached; BuildShape turns that
    // into a warning and a collider without a shape.
    if (data->indices.empty() || data->vertices.empty()) return nullptr;
    // Bullet keeps pointers into the two vectors instead of copying them, so neither may grow or
    // be reassigned once this array exists.
    data->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(data->vertices.size() / 3), data->vertices.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    meshCache_.emplace(key, data);
    return data;
}

// Makes the Bullet shape for a description at the record's scale, centred on the shape's own
// origin; the centre offset is applied later in the pose. RebuildCollider moves the old shape out
// first, so the paths that return early leave rec.shape null. The scale arrives without signs,
// which the sphere's and capsule's arithmetic relies on.
void WorldImpl::BuildShape(ColliderRec& rec) {
    rec.mesh.reset();
    const ShapeDesc& d = rec.desc;
    const Vector3 s = rec.scale;
    switch (d.kind) {
        case ShapeDesc::Kind::None:
            return;
        case ShapeDesc::Kind::Box: {
            Vector3 half = Vector3::Scale(d.size, s) * 0.5f;
            rec.shape = std::make_unique<btBoxShape>(
                btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
            return;
        }
        case ShapeDesc::Kind::Sphere:
            // Bullet's sphere has a single radius, so the largest axis decides: radius 0.5 under
            // scale (1, 3, 2) becomes 1.5.
            rec.shape = std::make_unique<btSphereShape>(std::fabs(d.radius) * std::max({s.x, s.y, s.z}));
            return;
        case ShapeDesc::Kind::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            // The radius follows the larger of the two scales across the axis, while the height
            // follows the scale along it.
            const float r = std::fabs(d.radius) * (axis == 0   ? MaxAbs(s.y, s.z)
                                                   : axis == 1 ? MaxAbs(s.x, s.z)
                                                               : MaxAbs(s.x, s.y));
            const float h = std::fabs(d.height) * s[axis];
            // The height includes both caps, but Bullet wants only the part between them: height 2
            // with radius 0.5 leaves 1. A height below the diameter is clamped to 0, which makes
            // the capsule a sphere.
            const float cylinder = std::max(0.0f, h - 2 * r);
            if (axis == 0)
                rec.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                rec.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                rec.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return;
        }
        case ShapeDesc::Kind::Mesh: {
            std::shared_ptr<MeshShapeData> data = d.mesh ? MeshData(d.mesh) : nullptr;
            if (!data) {
                Debug::LogWarning("{}: MeshCollider on '{}' has no mesh with triangles; it touches nothing",
                                  kPhysicsLog, rec.component->name());
                return;
            }
            if (d.convex) {
                // The hull is worked out once per mesh and kept unscaled, so colliders of
                // different scale can share it.
                if (data->hull.empty()) {
                    btConvexHullShape all(data->vertices.data(), static_cast<int>(data->vertices.size() / 3),
                                          static_cast<int>(3 * sizeof(btScalar)));
                    if (all.getNumPoints() > kHullMaxPoints) {
                        btShapeHull reduced(&all);
                        reduced.buildHull(all.getMargin());
                        for (int i = 0; i < reduced.numVertices(); ++i)
                            data->hull.push_back(reduced.getVertexPointer()[i]);
                    }
                    // Holds for small clouds, which are used as they are, and also catches a
                    // reduction that produced no vertices.
                    if (data->hull.empty())
                        for (int i = 0; i < all.getNumPoints(); ++i)
                            data->hull.push_back(all.getUnscaledPoints()[i]);
                }
                auto hull = std::make_unique<btConvexHullShape>();
                const btVector3 scale = ToBt(s);
                // Passing false skips the bounds update for each point; the single recalcLocalAabb
                // below does it for all of them.
                for (const btVector3& p : data->hull) hull->addPoint(p * scale, false);
                hull->recalcLocalAabb();
                hull->setMargin(kHullMargin);
                rec.shape = std::move(hull);
            } else {
                // The triangle tree is costly to build and is shared unscaled; each collider adds
                // only a thin wrapper carrying its scale. The wrapper holds a plain pointer to the
                // tree, so rec.mesh has to keep the data alive for as long as the shape is used.
                if (!data->bvh) data->bvh = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
                rec.shape = std::make_unique<btScaledBvhTriangleMeshShape>(data->bvh.get(), ToBt(s));
            }
            rec.mesh = std::move(data);
            return;
        }
    }
}

// Tests a world point against the solid shape by moving it into the shape's frame, using the pose
// Bullet currently holds rather than a newly read transform. Points exactly on the surface of a
// box, sphere or capsule count as inside.
bool WorldImpl::Contains(const ColliderRec& rec, Vector3 point) const {
    if (!rec.shape) return false;
    const btTransform T = ShapeWorldTransform(rec);
    const btVector3 p = T.invXform(ToBt(point));
    const btCollisionShape* s = rec.shape.get();
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape*>(s)->getRadius();
            return p.length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(s);
            btVector3 q = p;
            const int axis = c->getUpAxis();
            // Taking away the nearest point of the core segment leaves the offset from it. With a
            // half height of 1, a point 1.3 along the axis keeps 0.3, which is then compared with
            // the radius like a sphere.
            q[axis] -= btClamped(p[axis], -c->getHalfHeight(), c->getHalfHeight());
            return q.length2() <= c->getRadius() * c->getRadius();
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            btGjkEpaSolver2::sResults results;
            // Takes the world point and the pose T, not the local p; the distance is negative
            // inside the hull.
            return btGjkEpaSolver2::SignedDistance(ToBt(point), 0, static_cast<const btConvexShape*>(s), T,
                                                   results) < 0;
        }
        default:
            // A triangle soup has no inside.
            return false;
    }
}

// ------------------------------------------------------------------------------------------- static geometry

namespace {

// Appends triangles to the caller's flat arrays, three floats to a vertex. It holds references, so
// the arrays must outlive it.
struct TriangleSink {
    std::vector<float>& vertices;
    std::vector<int>& indices;

    int Add(Vector3 v) {
        // The index is taken before the push: with 6 floats stored, the new vertex is number 2.
        int i = static_cast<int>(vertices.size() / 3);
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
        return i;
    }
    // For convex shapes: orients the triangle so that Cross(b - a, c - a) points away from `inside`.
    void Outward(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (Vector3::Dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
        // Each triangle gets three vertices of its own; neighbours on a box or capsule do not
        // share any.
        int ia = Add(a), ib = Add(b), ic = Add(c);
        indices.push_back(ia);
        indices.push_back(ib);
        indices.push_back(ic);
    }
};

// A capsule (a sphere when halfCylinder is 0) around `center` along `axis`, as latitude rings.
void Capsule(TriangleSink& sink, Vector3 center, Vector3 axis, float radius, float halfCylinder) {
    // Four rings per cap and twelve segments give a sphere 9 rings and 168 triangles, and a
    // capsule with a band 10 rings and 192 triangles.
    constexpr int kHalfRings = 4;  // rings per hemisphere above the equator
    constexpr int kSegments = 12;
    // Any direction across the axis will do, but the cross product vanishes for parallel vectors,
    // so an axis close to up is crossed with right instead. The axis must be of unit length for v
    // to be one as well.
    Vector3 u = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::up()).normalized()
                                         : Vector3::Cross(axis, Vector3::right()).normalized();
    Vector3 v = Vector3::Cross(axis, u);
    struct Ring {
        float height, radius;
    };
    std::vector<Ring> rings;
    for (int i = kHalfRings; i >= 0; --i) {  // upper cap, pole first
        float a = Mathf::PI * 0.5f * static_cast<float>(i) / kHalfRings;
        rings.push_back({halfCylinder + radius * std::sin(a), radius * std::cos(a)});
    }
    // A sphere starts at 1 here because its equator is already the last ring of the upper cap;
    // repeating it would add a band of zero area.
    for (int i = halfCylinder > 0 ? 0 : 1; i <= kHalfRings;
         ++i) {  // lower cap, the equator again if there is a band
        float a = Mathf::PI * 0.5f * static_cast<float>(i) / kHalfRings;
        rings.push_back({-halfCylinder - radius * std::sin(a), radius * std::cos(a)});
    }
    auto point = [&](const Ring& r, int j) {
        float a = 2 * Mathf::PI * static_cast<float>(j) / kSegments;
        return center + axis * r.height + (u * std::cos(a) + v * std::sin(a)) * r.radius;
    };
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        const Ring& r0 = rings[k];
        const Ring& r1 = rings[k + 1];
        for (int j = 0; j < kSegments; ++j) {
            Vector3 a0 = point(r0, j), a1 = point(r0, j + 1), b0 = point(r1, j), b1 = point(r1, j + 1);
            // At a pole the ring shrinks to a point, and one of the two triangles of each quad
            // would have no area, so it is left out.
            if (r0.radius > 1e-6f) sink.Outward(a0, a1, b1, center);
            if (r1.radius > 1e-6f) sink.Outward(a0, b1, b0, center);
        }
    }
}

}  // namespace

// Appends the world-space triangles of every solid collider that belongs to no body; triggers and
// anything carried by a Rigidbody are left out. Existing contents of the arrays are kept and
// indices continue after them.
void WorldImpl::StaticGeometry(std::vector<float>& vertices, std::vector<int>& indices) {
    PrepareQuery();
    std::vector<const ColliderRec*> list;
    for (auto& c : colliders_)
        if (c->component && c->shape && !c->body && !c->trigger) list.push_back(c.get());
    // Record slots are reused, so their order depends on what was added and removed before.
    // Sorting by instance ID makes the output order independent of that.
    std::sort(list.begin(), list.end(), [](const ColliderRec* a, const ColliderRec* b) {
        return a->component->GetInstanceID() < b->component->GetInstanceID();
    });
    TriangleSink sink{vertices, indices};
    for (const ColliderRec* rec : list) {
        const Transform& t = rec->component->transform();
        const ShapeDesc& d = rec->desc;
        const Matrix4x4& m = t.localToWorldMatrix();
        const Vector3 center = t.TransformPoint(d.center);
        const Vector3 s = rec->scale;
        switch (d.kind) {
            case ShapeDesc::Kind::Box: {
                Vector3 c[8];
                for (int i = 0; i < 8; ++i) {
                    // The bits of i choose the side on each axis: i = 5 is +x, -y, +z.
                    Vector3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
                    c[i] = m.MultiplyPoint3x4(d.center + Vector3::Scale(corner, d.size));
                }
                // Corners go around the rim of each face, so the diagonal from the first to the
                // third splits it into two triangles. The winding need not be consistent here
                // because Outward corrects it.
                static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
                for (const auto& f : faces) {
                    sink.Outward(c[f[0]], c[f[1]], c[f[2]], center);
                    sink.Outward(c[f[0]], c[f[2]], c[f[3]], center);
                }
                break;
            }
            case ShapeDesc::Kind::Sphere:
                Capsule(sink, center, Vector3::up(), std::fabs(d.radius) * std::max({s.x, s.y, s.z}), 0);
                break;
            case ShapeDesc::Kind::Capsule: {
                const int axis = std::clamp(d.direction, 0, 2);
                Vector3 local = axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward();
                const float r = std::fabs(d.radius) * (axis == 0   ? MaxAbs(s.y, s.z)
                                                       : axis == 1 ? MaxAbs(s.x, s.z)
                                                                   : MaxAbs(s.x, s.y));
                const float h = std::fabs(d.height) * s[axis];
                // Capsule wants half the band: height 2 and radius 0.5 give 0.5 on each side of
                // the centre. The sizes follow the same rules as BuildShape and must change
                // together with it.
                Capsule(sink, center, (t.rotation() * local).normalized(), r, std::max(0.0f, h * 0.5f - r));
                break;
            }
            case ShapeDesc::Kind::Mesh: {
                if (!rec->mesh) break;
                const auto& mv = rec->mesh->mesh->vertices();
                // The mesh's own triangles are handed over for convex colliders too, not the
                // reduced hull.
                const auto& mi = rec->mesh->indices;
                // A mirroring transform turns the winding over; swap back so fronts stay fronts.
                Vector3 ax = m.MultiplyVector(Vector3::right()), ay = m.MultiplyVector(Vector3::up()),
                        az = m.MultiplyVector(Vector3::forward());
                // The triple product has the sign of the matrix determinant. A scale of (-1, 1, 1)
                // gives -1 and counts as mirrored, while mirroring two axes cancels out.
                bool mirrored = Vector3::Dot(Vector3::Cross(ax, ay), az) < 0;
                // Has to be read before the vertices are added, since the mesh's indices count
                // from its own first vertex.
                int base = static_cast<int>(vertices.size() / 3);
                for (const Vector3& v : mv) sink.Add(m.MultiplyPoint3x4(v));
                for (size_t i = 0; i + 2 < mi.size(); i += 3) {
                    indices.push_back(base + mi[i]);
                    indices.push_back(base + mi[mirrored ? i + 2 : i + 1]);
                    indices.push_back(base + mi[mirrored ? i + 1 : i + 2]);
                }
                break;
            }
            case ShapeDesc::Kind::None:
                break;
        }
    }
}

}  // namespace engine::physics
