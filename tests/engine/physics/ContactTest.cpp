// Collision reports: contact points and normals, relative velocity, impulse, the other side's identity, and
// the Exit when bodies separate.

#include "tests/engine/physics/PhysicsTestUtil.h"

#include <cmath>

namespace bt_test {
namespace {

using engine::Vector3;

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, FallingBallReportsPointNormalRelativeVelocityAndImpulse) {
    GameObject* ground = Ground(0);
    ground->AddComponent<Recorder>();
    GameObject* ball = Make("Ball", {2, 0.6f, 3});
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    auto* rb = AddBody(ball, BodyKind::Dynamic, true);
    rb->SetVelocity({0, -5, 0});
    ball->AddComponent<Recorder>();
    Steps(10);

    const Report* enter = nullptr;
    const Report* groundEnter = nullptr;
    for (auto& r : reports) {
        if (r.what == "CollisionEnter" && r.receiver == "Ball" && !enter) enter = &r;
        if (r.what == "CollisionEnter" && r.receiver == "Ground" && !groundEnter) groundEnter = &r;
    }
    ASSERT_NE(enter, nullptr);
    ASSERT_NE(groundEnter, nullptr);
    EXPECT_EQ(enter->other, "Ground");
    EXPECT_EQ(enter->collisionGameObject, "Ground");
    ASSERT_FALSE(enter->contacts.empty());
    const engine::ContactPoint& c = enter->contacts.front();
    ExpectNear(c.point, {2, 0, 3}, 0.05f, "contact point");
    ExpectNear(c.normal, {0, 1, 0}, 1e-3f, "normal points from the other side towards this one");
    EXPECT_EQ(c.thisCollider.get(), sphere);
    // The ball arrived at about 5 m/s downwards: the ground moves up relative to it.
    EXPECT_NEAR(enter->relativeVelocity.y, 5.0f, 0.3f);
    EXPECT_NEAR(enter->relativeVelocity.x, 0, 1e-4f);
    EXPECT_GT(enter->impulse.y, 0) << "the ground pushes the ball up";

    // The ground's view is the mirror image.
    EXPECT_EQ(groundEnter->step, enter->step);
    EXPECT_EQ(groundEnter->collisionGameObject, "Ball") << "the other rigidbody's object";
    ASSERT_FALSE(groundEnter->contacts.empty());
    ExpectNear(groundEnter->contacts.front().normal, {0, -1, 0}, 1e-3f);
    EXPECT_NEAR(groundEnter->relativeVelocity.y, -5.0f, 0.3f);
    EXPECT_NEAR(groundEnter->impulse.y, -enter->impulse.y, 1e-4f);

    // Resting on the ground: Stay every step after Enter, no Exit.
    EXPECT_GE(Count("Ball", "CollisionStay", "Ground"), 5);
    EXPECT_EQ(Count("Ball", "CollisionExit"), 0);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, SeparationReportsExitWithoutContacts) {
    Ground(0);
    GameObject* box = BoxObject("Box", {0, 0.5f, 0}, BodyKind::Dynamic, false);
    auto* rb = box->GetComponent<engine::Rigidbody>();
    rb->SetUseGravity(true);
    Steps(5);
    EXPECT_EQ(Count("Box", "CollisionEnter", "Ground"), 1);
    rb->SetVelocity({0, 20, 0});
    Steps(5);
    ASSERT_EQ(Count("Box", "CollisionExit", "Ground"), 1);
    for (auto& r : reports)
        if (r.what == "CollisionExit") {
            EXPECT_TRUE(r.contacts.empty());
            EXPECT_EQ(r.impulse, Vector3{});
        }
}

TEST_F(ContactTest, CompoundChildTellsWhichColliderWasHit) {
    // A body whose two child boxes rest on the ground: each child collider makes its own pair, and the body's
    // object hears both.
    Ground(0);
    GameObject* cart = Make("Cart", {0, 0.5f, 0});
    AddBody(cart, BodyKind::Dynamic, true);
    cart->AddComponent<Recorder>();
    GameObject* left = Make("Left", {-1, 0.5f, 0}, &cart->transform());
    GameObject* right = Make("Right", {1, 0.5f, 0}, &cart->transform());
    auto* lb = AddBox(left);
    auto* rbx = AddBox(right);
    Steps(10);
    EXPECT_EQ(Count("Cart", "CollisionEnter", "Ground"), 2);
    int leftContacts = 0, rightContacts = 0;
    for (auto& r : reports)
        for (auto& c : r.contacts) {
            leftContacts += c.thisCollider.get() == lb;
            rightContacts += c.thisCollider.get() == rbx;
        }
    EXPECT_GT(leftContacts, 0);
    EXPECT_GT(rightContacts, 0);
    EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(left->transform().position().x, -1, 0.01f);
}

TEST_F(ContactTest, KinematicBodyPushesDynamicAndReportsItsSweepVelocity) {
    GameObject* pusher = BoxObject("Pusher", {-2, 0, 0}, BodyKind::Kinematic, false);
    GameObject* crate = BoxObject("Crate", {0, 0, 0}, BodyKind::Dynamic, false);
    Steps(1);
    // Sweep the kinematic box 0.1 per step towards the crate.
    for (int i = 1; i <= 20; ++i) {
        pusher->transform().SetPosition({-2 + 0.1f * i, 0, 0});
        Steps(1);
    }
    EXPECT_GT(crate->transform().position().x, 0.3f) << "the crate was pushed";
    const Report* enter = nullptr;
    for (auto& r : reports)
        if (r.receiver == "Crate" && r.what == "CollisionEnter") enter = &r;
    ASSERT_NE(enter, nullptr);
    // The pusher swept at 5 m/s along +X while the crate stood still.
    EXPECT_NEAR(enter->relativeVelocity.x, 5.0f, 0.01f);
}

// Pairs without a receiver on either side skip their contact points until a report needs them; a receiver
// added by an earlier report of the same step must still get the points, also when the same callback takes the
// pair's body out of the world (which frees its manifold).
class AddsRecorderOnStay : public engine::Behaviour {
    BT_OBJECT(AddsRecorderOnStay, engine::Behaviour)
public:
    engine::GameObject* target = nullptr;
    bool alsoRebuild = false;
    int fireAtStep = -1;
    void OnCollisionStay(const engine::Collision&) override {
        if (!target || engine::PhysicsWorld::Get().stepCount() != fireAtStep) return;
        target->AddComponent<Recorder>();
        if (alsoRebuild) target->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        target = nullptr;
    }
};

TEST_F(ContactTest, ReceiverAddedDuringReportsGetsThePairsContacts) {
    struct Case {
        bool rebuild;
        std::string quietName;
        AddsRecorderOnStay* adder = nullptr;
        GameObject* quiet = nullptr;
    };
    Case cases[] = {{false, "Quiet", nullptr, nullptr}, {true, "QuietRebuilt", nullptr, nullptr}};
    float x = 0;
    for (Case& c : cases) {
        // Made in this order, so the loud box's pair with the ground reports before the quiet box's.
        GameObject* ground = Make("Ground", {x, -0.5f, 0});
        AddBox(ground, {20, 1, 20});
        GameObject* loud = BoxObject("Loud", {x, 0.5f, 0}, BodyKind::Dynamic, false, Vector3::one(), false);
        c.adder = loud->AddComponent<AddsRecorderOnStay>();
        c.quiet = BoxObject(c.quietName, {x + 5, 0.5f, 0}, BodyKind::Dynamic, false, Vector3::one(), false);
        loud->GetComponent<engine::Rigidbody>()->SetUseGravity(true);
        c.quiet->GetComponent<engine::Rigidbody>()->SetUseGravity(true);
        x += 100;
    }
    Steps(20);
    // One case per step: the first receiver's report takes the points of every deferred pair of its step.
    int step = engine::PhysicsWorld::Get().stepCount();
    for (Case& c : cases) {
        c.adder->target = c.quiet;
        c.adder->alsoRebuild = c.rebuild;
        c.adder->fireAtStep = ++step;
    }
    Steps(2);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.quietName);
        ASSERT_GE(Count(c.quietName, "CollisionStay", "Ground"), 1) << "the pair touched before: a Stay";
        EXPECT_EQ(Count(c.quietName, "CollisionEnter"), 0);
        const Report* r = nullptr;
        for (const Report& each : reports)
            if (each.receiver == c.quietName && !r) r = &each;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->step, c.adder->fireAtStep);
        ASSERT_EQ(r->contacts.size(), 4u) << "a box resting on the ground touches it at four corners";
        const float centre = c.quiet->transform().position().x;
        for (const engine::ContactPoint& p : r->contacts) {
            EXPECT_NEAR(p.point.y, 0, 0.05f);
            ExpectNear(p.normal, {0, 1, 0}, 1e-3f, "normal");
            EXPECT_NEAR(std::fabs(p.point.x - centre), 0.5f, 0.05f) << "a corner of the quiet box";
        }
    }
}

}  // namespace
}  // namespace bt_test
