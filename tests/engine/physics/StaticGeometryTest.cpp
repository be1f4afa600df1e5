// The static collider geometry that navigation builds its mesh from: what counts, where it lies, its winding
// and its hash.

#include "tests/engine/physics/PhysicsTestUtil.h"

#include <set>

namespace bt_test {
namespace {

using engine::Physics;
using engine::Vector3;

// Each test builds a scene, pulls its static geometry out as one triangle list and checks the
// count, the winding or the hash. No physics steps are run, so the geometry has to reflect the
// current state of the objects as soon as it is asked for.
class StaticGeometryTest : public PhysicsTest {
protected:
    struct Geometry {
        std::vector<float> v;
        std::vector<int> i;
        // Vertices are stored as flat x, y, z triples, so vertex 2 occupies v[6] to v[8]. k must
        // be below v.size() / 3.
        Vector3 Vertex(int k) const { return {v[3 * k], v[3 * k + 1], v[3 * k + 2]}; }
        size_t triangles() const { return i.size() / 3; }
    };
    Geometry Get() {
        Geometry g;
        Physics::GetStaticGeometry(g.v, g.i);
        return g;
    }
};

TEST_F(StaticGeometryTest, OnlyEnabledSolidStaticCollidersCount) {
    BoxObject("Block", {0, 0, 0}, BodyKind::Static, false, {2, 2, 2}, false);
    BoxObject("Zone", {5, 0, 0}, BodyKind::Static, true, {2, 2, 2}, false);
    BoxObject("Crate", {10, 0, 0}, BodyKind::Dynamic, false, {2, 2, 2}, false);
    BoxObject("Door", {15, 0, 0}, BodyKind::Kinematic, false, {2, 2, 2}, false);
    GameObject* car = BoxObject("Car", {20, 0, 0}, BodyKind::Dynamic, false, {2, 2, 2}, false);
    // The wheel has no body itself, but it moves with the car's dynamic body and so isn't static.
    AddBox(Make("Wheel", {20, -1, 0}, &car->transform()));
    GameObject* off = BoxObject("Off", {25, 0, 0}, BodyKind::Static, false, {2, 2, 2}, false);
    off->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    GameObject* gone = BoxObject("Gone", {30, 0, 0}, BodyKind::Static, false, {2, 2, 2}, false);
    gone->SetActive(false);

    Geometry g = Get();
    // A box has six faces of two triangles each.
    ASSERT_EQ(g.triangles(), 12u) << "only the block";
    // The block's corners all lie at plus or minus 1, while every other object starts at x = 4 or
    // beyond, so a stray vertex would fail here.
    for (int k = 0; k < static_cast<int>(g.v.size() / 3); ++k) {
        Vector3 p = g.Vertex(k);
        EXPECT_NEAR(std::fabs(p.x), 1, 1e-5f);
        EXPECT_NEAR(std::fabs(p.y), 1, 1e-5f);
        EXPECT_NEAR(std::fabs(p.z), 1, 1e-5f);
    }
}

TEST_F(StaticGeometryTest, FrontFacesPointOutwards) {
    GameObject* block = BoxObject("Block", {3, 1, -2}, BodyKind::Static, false, {2, 1, 4}, false);
    block->transform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
    block->transform().SetLocalScale({1, 1, -1});  // a mirror must not turn faces inside out
    GameObject* ball = Make("Ball", {-5, 2, 0});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(1.5f);
    GameObject* pill = Make("Pill", {0, 5, 5});
    auto* cap = pill->AddComponent<engine::CapsuleCollider>();
    cap->SetHeight(4);
    cap->SetDirection(2);
    GameObject* floor = Make("Floor", {0, 0, 0});
    floor->AddComponent<engine::MeshCollider>()->SetSharedMeshName("Plane");

    Geometry g = Get();
    const Vector3 centres[] = {{3, 1, -2}, {-5, 2, 0}, {0, 5, 5}};
    int up = 0, checked = 0;
    for (size_t t = 0; t < g.triangles(); ++t) {
        Vector3 a = g.Vertex(g.i[3 * t]), b = g.Vertex(g.i[3 * t + 1]), c = g.Vertex(g.i[3 * t + 2]);
        // The order of the corners decides the sign of this normal. Its length is twice the
        // triangle's area, but only its direction matters below.
        Vector3 n = Vector3::Cross(b - a, c - a);
        Vector3 mid = (a + b + c) / 3.0f;
        // The lowest point of the other shapes is at y = 0.5, so a triangle lying flat at height 0
        // can only come from the floor.
        if (std::fabs(mid.y) < 1e-4f && std::fabs(a.y) < 1e-4f && std::fabs(b.y) < 1e-4f &&
            std::fabs(c.y) < 1e-4f) {
            up += n.y > 0;  // a floor triangle
            continue;
        }
        // Every other triangle belongs to one of the three convex shapes: it faces away from its centre.
        const Vector3* nearest = &centres[0];
        // The shapes stand far enough apart that the nearest centre is always that of the
        // triangle's own shape.
        for (const Vector3& ctr : centres)
            if (Vector3::Distance(mid, ctr) < Vector3::Distance(mid, *nearest)) nearest = &ctr;
        // In a convex shape, the line from the centre to a face's midpoint runs along the outward
        // normal's side, so a positive product means the face points out.
        EXPECT_GT(Vector3::Dot(n, mid - *nearest), 0) << "triangle " << t;
        ++checked;
    }
    EXPECT_GT(up, 0);
    // The block supplies only 12 triangles, so passing 100 requires the round shapes to have been
    // checked too.
    EXPECT_GT(checked, 100);
}

TEST_F(StaticGeometryTest, HashFollowsTheGeometry) {
    GameObject* block = BoxObject("Block", {0, 0, 0}, BodyKind::Static, false, {2, 2, 2}, false);
    BoxObject("Other", {5, 0, 0}, BodyKind::Static, false, {1, 1, 1}, false);
    const uint64_t h1 = Physics::StaticGeometryHash();
    EXPECT_EQ(Physics::StaticGeometryHash(), h1);
    Geometry g = Get();
    // Hashing arrays fetched earlier gives the same value as hashing the scene, so the two can be
    // compared with each other.
    EXPECT_EQ(Physics::HashGeometry(g.v, g.i), h1);
    block->transform().SetPosition({0, 0.5f, 0});
    const uint64_t h2 = Physics::StaticGeometryHash();
    EXPECT_NE(h2, h1);
    // Returning to the old position must restore the old hash: it depends on the geometry, not on
    // how many changes were made.
    block->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(Physics::StaticGeometryHash(), h1);
    // The zone is static and encloses the block, so its trigger flag is the only thing that keeps
    // it out.
    BoxObject("Zone", {0, 0, 0}, BodyKind::Static, true, {9, 9, 9}, false);
    EXPECT_EQ(Physics::StaticGeometryHash(), h1) << "triggers are not geometry";
}

}  // namespace
}  // namespace bt_test
