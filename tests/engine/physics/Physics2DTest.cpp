// Flat picking colliders: which collider contains a point, rays, rotation and scale, overlaps and layers.

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace bt_test {
namespace {

using engine::Physics2D;
using engine::Vector2;

// Boxes are placed in 3D, but x and y decide what contains a point; z only decides which of
// several colliders wins.
class Physics2DTest : public PhysicsTest {
protected:
    engine::BoxCollider2D* Box2D(const std::string& name, engine::Vector3 pos, Vector2 size) {
        auto* b = Make(name, pos)->AddComponent<engine::BoxCollider2D>();
        b->SetSize(size);
        return b;
    }
};

TEST_F(Physics2DTest, OverlapPointFindsTheContainingCollider) {
    auto* button = Box2D("Button", {2, 1, 0}, {2, 1});
    // The turned box covers x 1.5 to 2.5 and y 0 to 2. Point (2.9, 1) lies only in the unturned
    // box, (2, 1.9) only in the turned one.
    button->gameObject().transform().SetRotation(engine::Quaternion::Euler(0, 0, 90));  // now 1 wide, 2 tall
    auto* coin = Make("Coin", {-3, 0, 0})->AddComponent<engine::CircleCollider2D>();
    coin->SetRadius(0.5f);
    // Radius 0.5 times 2 gives 1, and the offset puts the centre at (-3, 1), so the coin covers y
    // 0 to 2: 1.9 is inside, -0.1 is not.
    coin->gameObject().transform().SetLocalScale({2, 1, 1});  // radius scales with the larger of x and y
    coin->SetOffset({0, 1});

    struct Case {
        Vector2 point;
        const char* expected;
    } cases[] = {{{2, 1.9f}, "Button"}, {{2.9f, 1}, "none"},   {{2.4f, 0.2f}, "Button"},
                 {{-3, 1.9f}, "Coin"},  {{-3, -0.1f}, "none"}, {{0, 0}, "none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        engine::Collider2D* hit = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(hit ? hit->gameObject().name() : std::string("none"), c.expected);
        // With a zero direction the ray acts as a point query and must agree with OverlapPoint.
        engine::RaycastHit2D ray = Physics2D::Raycast(c.point, Vector2::zero());
        EXPECT_EQ(ray ? ray.collider->gameObject().name() : std::string("none"), c.expected);
    }
}

TEST_F(Physics2DTest, NearestCameraWinsAndDisabledOrMaskedCollidersAreSkipped) {
    auto* back = Box2D("Back", {0, 0, 5}, {4, 4});
    auto* front = Box2D("Front", {0, 0, -1}, {1, 1});
    auto* hidden = Box2D("Hidden", {0, 0, -2}, {1, 1});
    // Hidden has the smallest z and would win, but the default mask leaves out layer 2.
    hidden->gameObject().SetLayer(2);
    (void)back;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), front);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, engine::Physics::AllLayers), hidden);
    front->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().name(), "Back");
    // Deactivating the object before the collider is enabled again leaves the inactive object as
    // the only reason to skip Front.
    front->gameObject().SetActive(false);
    front->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().name(), "Back");
}

TEST_F(Physics2DTest, RaycastReportsTheFirstEdgeOrTheContainingCollider) {
    Box2D("Wall", {5, 0, 0}, {2, 2});
    auto* ball = Make("Ball", {10, 0, 0})->AddComponent<engine::CircleCollider2D>();
    ball->SetRadius(1);
    engine::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // The ball's edge is at x 9, so the hit is 2 units away and the fraction is 2 / 10 = 0.2. A
    // length of 1.5 ends at 8.5, short of it.
    hit = Physics2D::Raycast({7, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), ball);
    EXPECT_NEAR(hit.point.x, 9, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.2f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({7, 0}, {1, 0}, 1.5f));
    // Unlike the 3D rays, a 2D ray reports the collider its origin lies in, at distance 0.
    hit = Physics2D::Raycast({5.5f, 0.5f}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    EXPECT_EQ(hit.distance, 0) << "the origin is inside";
}

}  // namespace
}  // namespace bt_test
