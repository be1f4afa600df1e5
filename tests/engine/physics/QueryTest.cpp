// Scene queries: nearest ray hit, length, layer mask, triggers, the ray-origin rule for every shape,
// RaycastAll, sphere casts (the walker's downward ground probe) and OverlapSphere.

#include "engine/render/Mesh.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace bt_test {
namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

// The tests share one layout: walls stand across the x axis, and rays leave from or near the
// origin along it.
class QueryTest : public PhysicsTest {
protected:
    GameObject* Wall(const std::string& name, float x, int layer = 0, bool trigger = false) {
        // The wall is 1 thick, so its near face is at x - 0.5. It gets neither a body nor a
        // recorder, as queries need only the collider.
        GameObject* g = BoxObject(name, {x, 0, 0}, BodyKind::Static, trigger, {1, 4, 4}, false);
        g->SetLayer(layer);
        return g;
    }
};

TEST_F(QueryTest, RaycastFindsTheNearestHitWithinLength) {
    Wall("Near", 5);
    Wall("Far", 10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));  // direction need not be unit length
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    // The distance is in world units, not in multiples of the direction: the face is at 5 - 0.5 =
    // 4.5, although the direction has length 2.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ExpectNear(hit.point, {4.5f, 0, 0}, 1e-4f);
    ExpectNear(hit.normal, {-1, 0, 0}, 1e-4f);
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
    EXPECT_EQ(hit.transform->gameObject().name(), "Near");

    // Lengths of 4.4 and 4.6 lie on either side of the face at 4.5, so the limit is checked
    // closely.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.6f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "a zero direction hits nothing";

    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 2u);
    // Results are expected sorted by distance, nearest first.
    EXPECT_EQ(all[0].collider->gameObject().name(), "Near");
    EXPECT_EQ(all[1].collider->gameObject().name(), "Far");
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-4f);
}

TEST_F(QueryTest, LayerMaskAndTriggerRules) {
    // The four walls stand one behind the other, so the name that comes back shows exactly which
    // of them the mask and the trigger rule let through.
    Wall("Zone", 3, 0, true);
    Wall("Hidden", 5, 2);  // "Ignore Raycast"
    Wall("Other", 7, 8);
    Wall("Back", 9, 0);
    // The hit is read only when Raycast returned true; otherwise the answer is "none".
    auto first = [](int mask, QueryTriggerInteraction q) {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, mask, q) ? hit.collider->gameObject().name()
                                                                         : std::string("none");
    };
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal), "Zone");
    // Ignore drops Zone and the default mask drops layer 2, so the ray passes Hidden as well and
    // stops at Other.
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore), "Other");
    EXPECT_EQ(first(Physics::AllLayers, QueryTriggerInteraction::Ignore), "Hidden");
    EXPECT_EQ(first(1 << 0, QueryTriggerInteraction::Ignore), "Back");
    // No wall is on layer 4, so even with triggers allowed nothing is hit.
    EXPECT_EQ(first(1 << 4, QueryTriggerInteraction::Collide), "none");
    // The global switch matters only to UseGlobal; an explicit Collide overrides it and still
    // finds Zone.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal), "Other");
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide), "Zone");
}

// A layer set once the colliders are in the world counts from the next query on: for a static collider and
// for a moving body whose pose the steps keep writing.
TEST_F(QueryTest, LayerSetLaterMovesTheColliderToIt) {
    GameObject* wall = Wall("Wall", 5);
    GameObject* crate = BoxObject("Crate", {0, 0, 5}, BodyKind::Dynamic, false, Vector3::one(), false);
    // In three steps the crate rises only about 0.03, so the ray along z still meets it while its
    // pose keeps being written.
    crate->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0.5f, 0});
    Steps(3);
    // The mask holds a single layer, so a hit proves that the collider is on that layer and a miss
    // that it is not.
    auto hit = [](Vector3 dir, int layer) {
        RaycastHit h;
        return Physics::Raycast({0, 0, 0}, dir, h, 100, 1 << layer, QueryTriggerInteraction::Ignore)
                   ? h.collider->gameObject().name()
                   : std::string("none");
    };
    // Checked before the change, so that a later "none" on layer 0 can only come from the new
    // layer.
    ASSERT_EQ(hit({1, 0, 0}, 0), "Wall");
    ASSERT_EQ(hit({0, 0, 1}, 0), "Crate");
    // No step runs between these changes and the queries below; the queries themselves have to
    // pick up the new layers.
    wall->SetLayer(8);
    crate->SetLayer(9);
    EXPECT_EQ(hit({1, 0, 0}, 0), "none");
    EXPECT_EQ(hit({1, 0, 0}, 8), "Wall");
    EXPECT_EQ(hit({0, 0, 1}, 0), "none");
    EXPECT_EQ(hit({0, 0, 1}, 9), "Crate");
}

TEST_F(QueryTest, RayStartingInsideAColliderDoesNotHitIt) {
    // For each shape: a ray from inside passes out of it and hits the wall behind; from outside it hits the
    // shape itself.
    struct Case {
        const char* label;
        // Turns an empty object at the origin into the shape under test.
        std::function<void(GameObject*)> add;
    };
    // Every shape encloses the inner ray origin (0.2, 0.1, 0) and starts left of x -0.5, which the
    // distance check below relies on.
    const Case cases[] = {
        {"box",
         [this](GameObject* g) {
             AddBox(g, {2, 2, 2});
         }},
        {"sphere", [](GameObject* g) { g->AddComponent<engine::SphereCollider>()->SetRadius(1); }},
        {"capsule",
         [](GameObject* g) {
             // The capsule lies along x and is 4 long, so it reaches from -2 to 2 and the outside
             // ray meets it after about 3 units.
             auto* c = g->AddComponent<engine::CapsuleCollider>();
             c->SetRadius(1);
             c->SetHeight(4);
             c->SetDirection(0);
         }},
        {"convex mesh",
         [](GameObject* g) {
             auto* m = g->AddComponent<engine::MeshCollider>();
             m->SetConvex(true);
             m->SetSharedMeshName("Sphere");
             // The scale is set after the collider was added, so the collider has to follow the
             // change.
             g->transform().SetLocalScale({2, 2, 2});
         }},
        {"static mesh",
         [](GameObject* g) {
             // A non-convex mesh has no inside; the ray gets out because it meets the triangles
             // from behind.
             g->AddComponent<engine::MeshCollider>()->SetSharedMeshName("Cube");
             g->transform().SetLocalScale({2, 2, 2});
         }},
        {"body's compound child",
         [this](GameObject* g) {
             AddBody(g, BodyKind::Kinematic);
             // Only Child contains the ray origin. OtherChild sits 5 higher, clear of both rays,
             // and makes the body a real compound of two shapes.
             GameObject* child = Make("Child", g->transform().position() + Vector3{0, 0, 0}, &g->transform());
             AddBox(child, {2, 2, 2});
             GameObject* other =
                 Make("OtherChild", g->transform().position() + Vector3{0, 5, 0}, &g->transform());
             AddBox(other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* shape = Make("Shape", {0, 0, 0});
        c.add(shape);
        // The near face is at 5.5, which is 10.5 from the outside origin, so a distance below 4.5
        // can only belong to the shape.
        GameObject* wall = Wall("Wall", 6);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0.2f, 0.1f, 0}, {1, 0, 0}, hit));
        EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
        ASSERT_TRUE(Physics::Raycast({-5, 0.1f, 0}, {1, 0, 0}, hit));
        EXPECT_NE(hit.collider->gameObject().name(), "Wall");
        EXPECT_LT(hit.distance, 4.5f);
        // The rule holds for the list query too: it returns the wall alone.
        EXPECT_EQ(Physics::RaycastAll({0.2f, 0.1f, 0}, {1, 0, 0}).size(), 1u);
        // Both objects must be gone at once, children included, or the next case would hit what
        // this one left behind.
        engine::DestroyImmediate(shape);
        engine::DestroyImmediate(wall);
    }
}

TEST_F(QueryTest, RayHitsMeshTrianglesFromTheFront) {
    GameObject* floor = Make("Floor", {0, 0, 0});
    auto* mc = floor->AddComponent<engine::MeshCollider>();
    mc->SetSharedMeshName("Plane");  // 10 x 10, facing +Y
    RaycastHit hit;
    // The ray is off centre, so the hit point must carry its x and z as well as the surface
    // height.
    ASSERT_TRUE(Physics::Raycast({1, 5, 2}, {0, -1, 0}, hit));
    ExpectNear(hit.point, {1, 0, 2}, 1e-4f);
    ExpectNear(hit.normal, {0, 1, 0}, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({1, -5, 2}, {0, 1, 0}, hit)) << "back faces are not hit";
}

TEST_F(QueryTest, QueriesSeeObjectsMovedSinceTheLastStep) {
    GameObject* crate = BoxObject("Crate", {0, 0, 0}, BodyKind::Static, false, Vector3::one(), false);
    GameObject* ball = Make("Ball", {0, 0, 5});
    ball->AddComponent<engine::SphereCollider>();
    engine::Rigidbody* rb = AddBody(ball, BodyKind::Dynamic);
    rb->SetVelocity({0, 0, 10});
    // At 0.02 s a step, ten steps at speed 10 move the ball from z 5 to z 7.
    Steps(10);  // 2 units further
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 7}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
    // Moved through the transform with no step afterwards: the next ray must miss the old place
    // and hit the new one.
    crate->transform().SetPosition({3, 0, 0});
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), crate->GetComponent<engine::BoxCollider>());
}

// A query brings up to date only what it can meet; whatever it skipped (a trigger, a body on another layer,
// a carried trigger) must still be found at its new place by the next query that can meet it, and by the step.
TEST_F(QueryTest, ObjectsAQuerySkipsAreSeenMovedByTheNextQueryThatMeetsThem) {
    GameObject* zone = Wall("Zone", 3, 0, true);
    GameObject* hidden = Wall("Hidden", 5, 8);
    GameObject* carrier = BoxObject("Carrier", {0, 0, 20}, BodyKind::Kinematic, false, Vector3::one(), false);
    carrier->SetLayer(9);
    // Hand has no body of its own and is carried by Carrier. It stays on layer 0 while its carrier
    // is on layer 9, so a mask can pick either one.
    GameObject* hand = Make("Hand", {0, 0, 20}, &carrier->transform());
    AddBox(hand, {0.5f, 0.5f, 0.5f}, true);
    // The step puts all colliders into the world at their first places, so the moves below are
    // changes to known objects.
    Steps(1);
    zone->transform().SetPosition({0, 0, 30});
    hidden->transform().SetPosition({0, 0, 40});
    carrier->transform().SetPosition({0, 0, 50});
    // Sees none of the three: no triggers, only layer 0.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, 1 << 0, QueryTriggerInteraction::Ignore));
    // Holds where the object has moved to and the mask that singles it out. Carrier and Hand both
    // end at z 50, and only their masks tell them apart.
    struct Case {
        const char* name;
        float z;
        int mask;
    };
    // Carrier is queried before Hand, so the trigger must be found at its new place even though an
    // earlier query already met its body.
    for (const Case c : {Case{"Zone", 30, 1 << 0}, Case{"Hidden", 40, 1 << 8}, Case{"Carrier", 50, 1 << 9},
                         Case{"Hand", 50, 1 << 0}}) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 5, c.z}, {0, -1, 0}, hit, 10, c.mask, QueryTriggerInteraction::Collide));
        EXPECT_EQ(hit.collider->gameObject().name(), c.name);
        EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 10, c.mask, QueryTriggerInteraction::Collide))
            << "nothing is left at the old place";
    }
    // The step takes what no query did: the zone moved again under a query that skipped it.
    zone->transform().SetPosition({0, 0, 60});
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, 1 << 0, QueryTriggerInteraction::Ignore));
    // A solid kinematic body placed where the zone should now be: its recorder hears the trigger
    // only if the step used the new position.
    BoxObject("Probe", {0, 0, 60}, BodyKind::Kinematic, false);
    Steps(2);
    EXPECT_GE(Count("Probe", "TriggerEnter", "Zone"), 1);
}

TEST_F(QueryTest, DownwardSphereCastFindsTheGround) {
    // The walker's ground probe: from position + up * (r + 0.1), a sphere of r / 2, cast down by a short
    // distance; the capsule it stands in must not count.
    Ground(0);
    GameObject* player = Make("Player", {0, 0.02f, 0});
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    capsule->SetRadius(0.3f);
    capsule->SetHeight(2);
    AddBody(player, BodyKind::Kinematic);
    const float r = capsule->radius();
    // With r 0.3 and the player at y 0.02, the sphere has radius 0.15 and starts at y 0.42, fully
    // inside the capsule. It can only find the ground because a collider overlapped at the start
    // is left out.
    auto probe = [&](float distance, RaycastHit& hit) {
        Vector3 origin = player->transform().position() + Vector3{0, r + 0.1f, 0};
        return Physics::SphereCast(origin, r * 0.5f, {0, -1, 0}, hit, distance);
    };
    RaycastHit hit;
    ASSERT_TRUE(probe(0.3f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    ExpectNear(hit.normal, {0, 1, 0}, 1e-3f);
    // The distance is how far the sphere travels, not the height of its centre: 0.42 - 0.15 =
    // 0.27. That is why a cast of 0.3 reaches the ground and one of 0.1 does not.
    EXPECT_NEAR(hit.distance, 0.02f + r + 0.1f - r * 0.5f, 2e-3f);
    EXPECT_NEAR(hit.point.y, 0, 2e-3f);
    EXPECT_FALSE(probe(0.1f, hit)) << "too short";
    // From y 1 the sphere starts at 1.4 and would have to travel 1.25 to touch the ground.
    player->transform().SetPosition({0, 1, 0});
    EXPECT_FALSE(probe(0.3f, hit)) << "airborne";

    // A sphere that already overlaps a collider at its start does not report it.
    EXPECT_FALSE(Physics::SphereCast({0, 0.1f, 0}, 0.3f, {0, -1, 0}, hit, 1.0f));
}

TEST_F(QueryTest, SphereCastLandsOnMeshGround) {
    GameObject* road = Make("Road", {0, 0, 0});
    road->AddComponent<engine::MeshCollider>()->SetSharedMeshName("Plane");
    // Scaling the 10 x 10 plane by 3 makes it reach 15 each way. The cast at (12, -9) lands only
    // if the scale is applied, and x 16 is off the edge even with the radius of 0.25.
    road->transform().SetLocalScale({3, 1, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({12, 1, -9}, 0.25f, {0, -1, 0}, hit, 2.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Road");
    // The sphere touches when its centre is one radius above the plane: 1 - 0.25 = 0.75.
    EXPECT_NEAR(hit.distance, 0.75f, 2e-3f);
    ExpectNear(hit.normal, {0, 1, 0}, 1e-3f);
    EXPECT_FALSE(Physics::SphereCast({16, 1, 0}, 0.25f, {0, -1, 0}, hit, 2.0f)) << "beyond the scaled plane";
}

TEST_F(QueryTest, OverlapSphereListsEachColliderOnce) {
    GameObject* a = BoxObject("A", {1, 0, 0}, BodyKind::Static, false, Vector3::one(), false);
    GameObject* z = BoxObject("Zone", {-1, 0, 0}, BodyKind::Static, true, Vector3::one(), false);
    GameObject* far = BoxObject("Far", {6, 0, 0}, BodyKind::Static, false, Vector3::one(), false);
    GameObject* masked = BoxObject("Masked", {0, 1, 0}, BodyKind::Static, false, Vector3::one(), false);
    masked->SetLayer(8);
    // The body has no collider itself. Its two parts are expected as separate entries under their
    // own names, not merged into one for the body.
    GameObject* body = Make("Body", {0, -1.2f, 0});
    AddBody(body, BodyKind::Dynamic);
    // The part's nearest point is (0.05, -0.95, 0), about 0.951 from the centre and so just inside
    // the radius of 1.
    AddBox(Make("Part1", {0.3f, -1.2f, 0}, &body->transform()), {0.5f, 0.5f, 0.5f});
    AddBox(Make("Part2", {-0.3f, -1.2f, 0}, &body->transform()), {0.5f, 0.5f, 0.5f});
    (void)a, (void)z, (void)far;
    // Keeps the order of the results, so the comparisons below check order as well as content;
    // here it is the order in which the colliders were added.
    auto names = [](const std::vector<engine::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name());
        return out;
    };
    using V = std::vector<std::string>;
    // With default arguments the query includes triggers and layer 8, so only Far, whose near face
    // is at x 5.5, is left out.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (V{"A", "Zone", "Masked", "Part1", "Part2"}));
    // The mask removes Masked on layer 8, and Ignore removes the trigger Zone.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1 << 8), QueryTriggerInteraction::Ignore)),
              (V{"A", "Part1", "Part2"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 20, 0}, 1.0f).empty());
}

}  // namespace
}  // namespace bt_test
