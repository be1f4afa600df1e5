// Mesh invariants, primitive geometry and CombineMeshes.
#include "engine/render/Mesh.h"
#include "tests/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

std::shared_ptr<Mesh> Triangle(Vector3 offset = {}) {
    auto m = std::make_shared<Mesh>("tri");
    m->SetVertices({offset + Vector3{0, 0, 0}, offset + Vector3{0, 1, 0}, offset + Vector3{1, 0, 0}});
    m->SetTriangles({0, 1, 2});
    return m;
}

}  // namespace

class MeshTest : public bt_test::EngineFixture {};

TEST_F(MeshTest, EveryPrimitiveIsClosedWithOutwardClockwiseFaces) {
    // Front faces wind clockwise seen from outside: Cross(b - a, c - a) must agree with the vertex normals,
    // and no index may point past the vertices.
    for (PrimitiveType t :
         {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder, PrimitiveType::Cube,
          PrimitiveType::Plane, PrimitiveType::Quad, PrimitiveType::Cone}) {
        auto m = Mesh::GetPrimitive(t);
        SCOPED_TRACE(Mesh::PrimitiveName(t));
        ASSERT_GT(m->indexCount(), 0u);
        ASSERT_EQ(m->normals().size(), m->vertices().size());
        const auto idx = m->triangles();
        int checked = 0;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            ASSERT_LT(idx[i], m->vertices().size());
            ASSERT_LT(idx[i + 1], m->vertices().size());
            ASSERT_LT(idx[i + 2], m->vertices().size());
            const Vector3 a = m->vertices()[idx[i]], b = m->vertices()[idx[i + 1]],
                          c = m->vertices()[idx[i + 2]];
            const Vector3 f = Vector3::Cross(b - a, c - a);
            if (f.sqrMagnitude() < 1e-10f) continue;  // pole slivers
            const Vector3 n = m->normals()[idx[i]] + m->normals()[idx[i + 1]] + m->normals()[idx[i + 2]];
            EXPECT_GT(Vector3::Dot(f, n), 0) << "triangle " << i / 3;
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

TEST_F(MeshTest, PrimitiveSizes) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {{PrimitiveType::Cube, {1, 1, 1}},    {PrimitiveType::Sphere, {1, 1, 1}},
                          {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
                          {PrimitiveType::Cone, {1, 1, 1}},    {PrimitiveType::Plane, {10, 0, 10}},
                          {PrimitiveType::Quad, {1, 1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Mesh::PrimitiveName(c.type));
        const Vector3 s = Mesh::GetPrimitive(c.type)->bounds().size();
        EXPECT_NEAR(s.x, c.size.x, 1e-3f);
        EXPECT_NEAR(s.y, c.size.y, 1e-3f);
        EXPECT_NEAR(s.z, c.size.z, 1e-3f);
        EXPECT_NEAR(Mesh::GetPrimitive(c.type)->bounds().center.y, 0, 1e-3f);
    }
    PrimitiveType t;
    EXPECT_TRUE(Mesh::PrimitiveFromName("Capsule", t));
    EXPECT_EQ(t, PrimitiveType::Capsule);
    EXPECT_FALSE(Mesh::PrimitiveFromName("capsule", t));
}

TEST_F(MeshTest, SettersRejectWhatWouldBreakTheIndexInvariant) {
    auto m = Triangle();
    const uint64_t v0 = m->version();
    // An index past the vertices, a partial triangle, a shrink below what the triangles use.
    EXPECT_FALSE(m->SetTriangles({0, 1, 3}));
    EXPECT_FALSE(m->SetTriangles({0, 1}));
    EXPECT_FALSE(m->SetVertices({{0, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(m->SetNormals({{0, 0, 1}}));
    EXPECT_FALSE(m->SetTriangles({0, 1, 2}, -1));
    EXPECT_EQ(m->version(), v0);
    EXPECT_EQ(m->vertexCount(), 3);
    EXPECT_EQ(m->triangles(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    // Growing the vertex list drops streams that described the old vertices.
    m->RecalculateNormals();
    ASSERT_EQ(m->normals().size(), 3u);
    EXPECT_TRUE(m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 2, 2}}));
    EXPECT_TRUE(m->normals().empty());
    EXPECT_NE(m->version(), v0);
    EXPECT_TRUE(m->GetIndices(7).empty());
}

TEST_F(MeshTest, RecalculateNormalsFollowsWinding) {
    auto m = Triangle();
    m->RecalculateNormals();
    // (0,0,0) (0,1,0) (1,0,0) is clockwise seen from -Z, so it faces -Z.
    for (const Vector3& n : m->normals()) {
        EXPECT_NEAR(n.z, -1, 1e-5f);
    }
}

TEST_F(MeshTest, CombineOffsetsIndicesPerSourceAndKeepsSubMeshes) {
    auto a = Triangle();
    auto b = std::make_shared<Mesh>("two");
    b->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    b->SetTriangles({0, 1, 2}, 0);
    b->SetTriangles({2, 1, 3}, 1);
    Matrix4x4 moved = Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), {2, 2, 2});

    struct Case {
        bool merge;
        int subMeshes;
        std::vector<std::vector<uint32_t>> indices;
    };
    // Each source brings all its vertices (3, 4, 4) and its indices are raised by the vertex count before it:
    // the third source is the second sub-mesh of `b`, so its (2, 1, 3) becomes (9, 8, 10).
    const Case cases[] = {
        {true, 1, {{0, 1, 2, 3, 4, 5, 9, 8, 10}}},
        {false, 3, {{0, 1, 2}, {3, 4, 5}, {9, 8, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.merge ? "merged" : "separate");
        Mesh out("out");
        out.CombineMeshes({{a, 0, Matrix4x4::identity()}, {b, 0, moved}, {b, 1, moved}}, c.merge, true);
        EXPECT_EQ(out.vertexCount(), 3 + 4 + 4);
        ASSERT_EQ(out.subMeshCount(), c.subMeshes);
        for (int s = 0; s < c.subMeshes; ++s) EXPECT_EQ(out.GetIndices(s), c.indices[static_cast<size_t>(s)]);
        // Matrices applied: the second source's (1,1,0) lands at (12, 2, 0).
        EXPECT_EQ(out.vertices()[6], (Vector3{12, 2, 0}));
        EXPECT_EQ(out.bounds().max(), (Vector3{12, 2, 0}));
    }
}

TEST_F(MeshTest, CombineSkipsBadSourcesAndKeepsOnlySharedStreams) {
    auto a = Triangle();
    a->RecalculateNormals();
    auto b = Triangle({5, 0, 0});  // no normals
    Mesh out;
    out.CombineMeshes({{a, 0, Matrix4x4::identity()}, {nullptr, 0, {}}, {b, 3, {}}, {b, 0, {}}}, true, false);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(out.vertexCount(), 6);
    EXPECT_TRUE(out.normals().empty());
    EXPECT_EQ(out.triangles(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    // Without matrices the positions are copied as they are.
    EXPECT_EQ(out.vertices()[3], (Vector3{5, 0, 0}));

    // Combining a mesh into itself reads the sources before replacing them.
    auto self = Triangle();
    self->CombineMeshes(
        {{self, 0, Matrix4x4::identity()}, {self, 0, Matrix4x4::TRS({0, 0, 1}, {}, {1, 1, 1})}});
    EXPECT_EQ(self->vertexCount(), 6);
    EXPECT_EQ(self->triangles(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}
