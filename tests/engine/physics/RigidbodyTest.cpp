// Rigidbody behaviour: force modes, explosion falloff, constraints, drag, kinematic following, bodies added
// and removed at run time, the frozen world at time scale 0 and determinism.

#include "tests/engine/physics/PhysicsTestUtil.h"

#include <cmath>

namespace bt_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

// The tests share one rhythm: build bodies, queue pushes or change properties, advance the world
// with Steps, then read the transform and velocity back. Pushes only accumulate until a step
// consumes them, whereas collider ownership is expected to change at once. Expected values come
// from closed formulas and the fixed step, so most cases run on a lone body with gravity off,
// where no contact can disturb the numbers.
class RigidbodyTest : public PhysicsTest {
protected:
    // A free 2 kg box far from everything, gravity off.
    Rigidbody* FreeBody(Vector3 pos = {0, 10, 0}, const std::string& name = "Free") {
        GameObject* go = Make(name, pos);
        AddBox(go);
        Rigidbody* rb = AddBody(go, BodyKind::Dynamic);
        // A mass other than 1 separates the modes that divide by mass from those that don't: a
        // push of 10 becomes 5 or stays 10.
        rb->SetMass(2);
        return rb;
    }
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules) {
    // With a step of 0.02 s the four cases expect 0.1, 0.2, 5 and 10.
    const float dt = engine::Time::fixedDeltaTime();
    struct Case {
        ForceMode mode;
        float expected;  // dv for a push of 10 on a 2 kg body
    } cases[] = {
        {ForceMode::Force, 10 / 2.0f * dt},
        {ForceMode::Acceleration, 10 * dt},
        {ForceMode::Impulse, 10 / 2.0f},
        {ForceMode::VelocityChange, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = FreeBody();
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(rb->velocity(), Vector3{}) << "forces wait for the step";
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        // No new push comes before this step, so a force left in the accumulator would show up as
        // twice the expected value.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << "applied once";
        // Every round puts its body at the same default position, so the old one must be gone
        // before the next is made or the two boxes would overlap.
        engine::DestroyImmediate(&rb->gameObject());
    }
}

TEST_F(RigidbodyTest, RelativeForceAndTorqueUseTheirAxes) {
    Rigidbody* rb = FreeBody();
    // Drag would eat into the spin during the step and blur the comparison with 2.
    rb->SetAngularDrag(0);
    rb->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // local +Z is world +X
    rb->AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    rb->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    Steps(1);
    ExpectNear(rb->velocity(), {3, 0, 0}, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 2, 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyToNothingAtTheRadius) {
    // Power 10 as VelocityChange, radius 5, centre at the origin, no upwards modifier: dv = 10 * (1 - d / 5)
    // away from the centre.
    struct Case {
        // At 2.5 the formula gives 10 * (1 - 0.5) = 5. At 7 it would give -4, a pull towards the
        // centre, so the expected 0 also checks the cutoff beyond the radius.
        float distance, expected;
    } cases[] = {{0.5f, 9}, {2.5f, 5}, {4.0f, 2}, {5.0f, 0}, {7.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Rigidbody* rb = FreeBody({c.distance, 0, 0});
        rb->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::VelocityChange);
        Steps(1);
        ExpectNear(rb->velocity(), {c.expected, 0, 0}, 1e-4f);
        engine::DestroyImmediate(&rb->gameObject());
    }
}

TEST_F(RigidbodyTest, ExplosionCentreIsLoweredByTheUpwardsModifier) {
    Rigidbody* rb = FreeBody({3, 0, 0});
    rb->AddExplosionForce(10, {0, 0, 0}, 5, 3, ForceMode::VelocityChange);
    Steps(1);
    // Strength from the real distance (3 of 5), direction from (0, -3, 0).
    Vector3 expected = Vector3{3, 3, 0}.normalized() * (10 * (1 - 3.0f / 5));
    // Strength is 10 * (1 - 3/5) = 4, along the diagonal, so about (2.83, 2.83, 0). Measuring the
    // distance from the lowered centre instead (4.24) would leave only about 1.5.
    ExpectNear(rb->velocity(), expected, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionReachesBodiesThroughOverlapButNotBodilessChildren) {
    // The game's explosion: every collider in the sphere whose own object has a rigidbody is pushed once per
    // collider; a collider on a child object without a body of its own pushes nothing.
    GameObject* car = Make("Car", {2, 0, 0});
    AddBox(car);
    Rigidbody* carBody = AddBody(car, BodyKind::Dynamic);
    // The door has a collider but no body, so it belongs to the car's body through its parent.
    GameObject* door = Make("Door", {2, 0, 1}, &car->transform());
    AddBox(door, {0.5f, 0.5f, 0.5f});
    // At distance 9 this body lies outside the sphere of radius 5, so the query must not return
    // it.
    Rigidbody* far = FreeBody({9, 0, 0}, "Far");
    std::vector<engine::Collider*> hit = engine::Physics::OverlapSphere({0, 0, 0}, 5);
    int pushed = 0;
    // GetComponent looks only at the collider's own object, so the door is skipped. Going through
    // attachedRigidbody here would find the car's body for both colliders and push it twice.
    for (engine::Collider* c : hit)
        if (auto* rb = c->GetComponent<Rigidbody>()) {
            rb->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::VelocityChange);
            ++pushed;
        }
    EXPECT_EQ(hit.size(), 2u) << "the car and its door";
    EXPECT_EQ(pushed, 1);
    EXPECT_EQ(door->GetComponent<engine::BoxCollider>()->attachedRigidbody(), carBody)
        << "part of the car's body";
    Steps(1);
    EXPECT_GT(carBody->velocity().x, 0);
    EXPECT_EQ(far->velocity(), Vector3{});
}

TEST_F(RigidbodyTest, KinematicBodiesIgnorePushes) {
    Rigidbody* rb = FreeBody();
    rb->SetIsKinematic(true);
    rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    rb->AddExplosionForce(100, rb->transform().position() - Vector3{1, 0, 0}, 10);
    rb->SetVelocity({5, 0, 0});
    // A velocity of 100 would move the body 2 units per step, so the tight tolerance below shows
    // that neither push nor the set velocity got through.
    Steps(3);
    ExpectNear(rb->transform().position(), {0, 10, 0}, 1e-6f);
    // Switching to dynamic starts the body at rest; pushes given after the switch count.
    rb->SetIsKinematic(false);
    // Only this push may appear in the result: neither the earlier 100 upwards nor the velocity of
    // 5 along X may resurface after the switch.
    rb->AddForce({0, 0, 4}, ForceMode::VelocityChange);
    Steps(1);
    ExpectNear(rb->velocity(), {0, 0, 4}, 1e-4f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    Rigidbody* rb = FreeBody();
    rb->SetUseGravity(true);
    // Gravity and the upward part of the push both act on the frozen Y axis, while X stays free to
    // show that the body still moves.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->AddForce({1, 5, 0}, ForceMode::VelocityChange);
    rb->AddTorque({3, 3, 3}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(rb->transform().position().y, 10, 1e-5f);
    // Ten steps at speed 1 cover about 0.2 units, so 0.1 leaves a wide margin.
    EXPECT_GT(rb->transform().position().x, 0.1f);
    EXPECT_EQ(rb->angularVelocity(), Vector3{});
    EXPECT_NEAR(engine::Quaternion::Angle(rb->transform().rotation(), engine::Quaternion::identity()), 0,
                1e-3f);

    // The body is still drifting along X here, so freezing everything must also remove the
    // velocity it already has.
    rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    Vector3 at = rb->transform().position();
    Steps(10);
    ExpectNear(rb->transform().position(), at, 1e-5f);
    EXPECT_EQ(rb->velocity(), Vector3{});
}

TEST_F(RigidbodyTest, DragSlowsByTheClassicFormula) {
    Rigidbody* rb = FreeBody();
    rb->SetDrag(5);
    rb->SetVelocity({10, 0, 0});
    Steps(10);
    const float dt = engine::Time::fixedDeltaTime();
    // Each step multiplies the velocity by 1 - drag * dt, here 0.9, which leaves about 3.487 after
    // ten steps. Exponential decay would leave about 3.679, well outside the tolerance.
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 - 5 * dt, 10.0f), 1e-3f);
}

TEST_F(RigidbodyTest, GravityAndUseGravity) {
    Rigidbody* rb = FreeBody();
    rb->SetUseGravity(true);
    // Fifty steps of 0.02 s make one second, so the speed equals the gravity constant.
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
    engine::Physics::SetGravity({0, 0, 0});
    Steps(5);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
    // The two ways to lose gravity are tested apart: first a zero world gravity with the body's
    // flag on, now a strong gravity with the flag off. Five steps at -20 would otherwise add
    // another -2.
    engine::Physics::SetGravity({0, -20, 0});
    rb->SetUseGravity(false);
    Steps(5);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsTheHandThatCarriesIt) {
    GameObject* player = Make("Player", {0, 0, 0});
    GameObject* hand = Make("Hand", {0, 2, 1}, &player->transform());
    // Make takes world positions even under a parent, so the prop sits exactly on the hand's
    // pivot. Turning the hand spins it in place, and its position depends only on the player's.
    GameObject* prop = Make("Prop", {0, 2, 1}, &hand->transform());
    AddBox(prop, {0.5f, 0.5f, 0.5f});
    AddBody(prop, BodyKind::Kinematic);
    Steps(1);
    for (int i = 1; i <= 10; ++i) {
        // Only ancestors are moved; the prop's body has to pick up the new pose through the
        // hierarchy.
        player->transform().SetPosition({static_cast<float>(i), 0, 0});
        hand->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 9.0f * i));
        Steps(1);
    }
    ExpectNear(prop->transform().position(), {10, 2, 1}, 1e-4f, "the transform is left alone");
    engine::RaycastHit hit;
    // The transform alone doesn't prove that the shape in the physics world moved, so a ray looks
    // for the collider at the new place.
    ASSERT_TRUE(engine::Physics::Raycast({10, 10, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Prop");
    ExpectNear(hit.collider->bounds().center, {10, 2, 1}, 1e-4f);
    // This ray runs from y = 10 to y = -10 through the starting place and would hit a shape that
    // had stayed there.
    EXPECT_FALSE(engine::Physics::Raycast({0, 10, 1}, {0, -1, 0}, 20.0f)) << "nothing left behind";
}

TEST_F(RigidbodyTest, MovePositionSweepsKinematicAndPlacesDynamic) {
    Rigidbody* kin = FreeBody({0, 0, 0}, "Kin");
    kin->SetIsKinematic(true);
    kin->MovePosition({1, 0, 0});
    EXPECT_EQ(kin->transform().position(), Vector3{}) << "moves during the next step";
    Steps(1);
    ExpectNear(kin->transform().position(), {1, 0, 0}, 1e-6f);
    // The kinematic body's velocity is derived from the sweep: 1 unit in 0.02 s is 50.
    EXPECT_NEAR(kin->velocity().x, 1 / engine::Time::fixedDeltaTime(), 0.01f);

    Rigidbody* dyn = FreeBody({0, 5, 0}, "Dyn");
    dyn->SetVelocity({0, 0, 1});
    dyn->MovePosition({3, 5, 0});
    dyn->MoveRotation(engine::Quaternion::Euler(0, 90, 0));
    Steps(1);
    // The dynamic body is put at the target and then still integrates its velocity for that step,
    // which gives z = 1 * 0.02.
    ExpectNear(dyn->transform().position(), {3, 5, 0.02f}, 1e-4f);
    EXPECT_NEAR(engine::Quaternion::Angle(dyn->transform().rotation(), engine::Quaternion::Euler(0, 90, 0)),
                0, 0.01f);
}

TEST_F(RigidbodyTest, TeleportingTheTransformKeepsVelocity) {
    Rigidbody* rb = FreeBody();
    rb->SetVelocity({2, 0, 0});
    Steps(1);
    rb->transform().SetPosition({-20, 10, 0});
    Steps(1);
    // From -20 the body moves on by 2 * 0.02, to -19.96. If the jump counted as motion, the
    // velocity would be huge.
    EXPECT_NEAR(rb->transform().position().x, -20 + 2 * engine::Time::fixedDeltaTime(), 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
}

TEST_F(RigidbodyTest, BodyAddedAtRunTimeTakesOverItsColliders) {
    Ground(0);
    GameObject* lamp = Make("Lamp", {0, 1.5f, 0});
    // The pole is 3 tall and centred at 1.5, so it stands on the ground, and the head's box starts
    // exactly at its top. Being only 0.3 wide, it tips over easily.
    AddBox(lamp, {0.3f, 3, 0.3f});
    GameObject* head = Make("Head", {0, 3.2f, 0}, &lamp->transform());
    AddBox(head, {0.6f, 0.4f, 0.6f});
    // These steps put both colliders into the running world as static ones before the body
    // appears.
    Steps(3);
    EXPECT_EQ(lamp->GetComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);

    // Struck: it gets a body and a push, and falls over as one piece.
    auto* rb = lamp->AddComponent<Rigidbody>();
    rb->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    // Ownership is read before any step: adding the component hands over the child's collider
    // immediately.
    EXPECT_EQ(head->GetComponent<engine::BoxCollider>()->attachedRigidbody(), rb);
    Steps(150);
    EXPECT_LT(head->transform().position().y, 1.0f) << "the lamp lies on the ground";
    // The starting distance, 3.2 - 1.5 = 1.7, must survive the fall, or the parts didn't move as
    // one rigid body.
    EXPECT_NEAR(Vector3::Distance(head->transform().position(), lamp->transform().position()), 1.7f, 1e-3f);

    // Without its body the lamp is static again where it lies.
    Vector3 rest = lamp->transform().position();
    engine::DestroyImmediate(rb);
    EXPECT_EQ(head->GetComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);
    Steps(20);
    ExpectNear(lamp->transform().position(), rest, 1e-6f);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(head->transform().position() + Vector3{0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Head");
}

TEST_F(RigidbodyTest, ColliderReparentedUnderABodyJoinsIt) {
    Rigidbody* rb = FreeBody({0, 0, 0}, "Body");
    GameObject* shield = Make("Shield", {5, 0, 0});
    auto* box = AddBox(shield);
    Steps(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    shield->transform().SetParent(&rb->transform(), true);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    rb->SetVelocity({0, 1, 0});
    Steps(10);
    // The shield has no body of its own; it rises 10 * 0.02 = 0.2 with the body it was attached
    // to.
    EXPECT_NEAR(shield->transform().position().y, 10 * engine::Time::fixedDeltaTime(), 1e-4f);
    shield->transform().SetParent(nullptr, true);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, NothingMovesAtTimeScaleZero) {
    Ground(0);
    GameObject* zone = BoxObject("Zone", {0, 2, 0}, BodyKind::Static, true, {4, 4, 4});
    (void)zone;
    // The faller starts inside the zone, which spans y from 0 to 4, so running steps would produce
    // Stay reports. That gives the unchanged report count below its meaning.
    Rigidbody* rb = FreeBody({0, 3, 0}, "Faller");
    rb->SetUseGravity(true);
    rb->gameObject().AddComponent<Recorder>();
    Steps(5);
    const int steps = engine::PhysicsWorld::Get().stepCount();
    const size_t seen = reports.size();
    const Vector3 at = rb->transform().position();
    const Vector3 v = rb->velocity();

    engine::Time::SetTimeScale(0);
    rb->AddForce({0, 50, 0}, ForceMode::VelocityChange);
    // Frames is used because no physics step takes place at scale 0, as the unchanged step count
    // confirms.
    Frames(60);
    EXPECT_EQ(engine::PhysicsWorld::Get().stepCount(), steps);
    EXPECT_EQ(rb->transform().position(), at);
    EXPECT_EQ(rb->velocity(), v);
    EXPECT_EQ(reports.size(), seen) << "no Stay reports while frozen";
    EXPECT_TRUE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0})) << "queries still work";

    engine::Time::SetTimeScale(1);
    Steps(1);
    // Six steps of gravity take off about 1.2, so nearly all of the 50 queued during the freeze
    // must still be there.
    EXPECT_GT(rb->velocity().y, 40) << "the pending push lands with the first step";
}

TEST_F(RigidbodyTest, SameInputsGiveBitIdenticalRuns) {
    auto run = [this]() {
        Ground(0);
        // Heights grow by 1.1 while the sideways offsets cycle: crate 5 starts at (0.6, 6.5, 0.2).
        // The tilted crates collide often, which gives any difference between runs a chance to
        // grow.
        for (int i = 0; i < 12; ++i) {
            GameObject* c =
                BoxObject("Crate" + std::to_string(i), {0.3f * (i % 3), 1 + 1.1f * i, 0.2f * (i % 2)},
                          BodyKind::Dynamic, false);
            c->GetComponent<Rigidbody>()->SetUseGravity(true);
            c->transform().SetRotation(engine::Quaternion::Euler(0, 17.0f * i, 3.0f * i));
        }
        Steps(200);
        std::string out;
        for (auto& o : engine::Engine::Get().objects()) {
            if (!o) continue;
            Vector3 p = o->transform().position();
            engine::Quaternion q = o->transform().rotation();
            // Raw bytes are compared instead of values, so a difference in the last bit of a float
            // counts, as does a different order of objects.
            out.append(reinterpret_cast<const char*>(&p), sizeof p);
            out.append(reinterpret_cast<const char*>(&q), sizeof q);
        }
        for (auto& r : reports)
            out += r.receiver + " " + r.what + " " + r.other + " " + std::to_string(r.step) + "\n";
        return out;
    };
    const std::string first = run();
    // Without enough contacts, two matching runs would say little about determinism.
    EXPECT_GT(reports.size(), 100u);
    // A fresh engine, the same scene again.
    engine_.reset();
    // run appends all reports to its result, so leftovers of the first run would make the second
    // string differ.
    reports.clear();
    engine::Random::InitState(1234);
    // The old engine is destroyed before this one is built, so Engine::Get() inside run reaches
    // the new one.
    engine_ = std::make_unique<engine::Engine>();
    const std::string second = run();
    // A failure prints just the message here; EXPECT_EQ would dump both binary strings.
    EXPECT_TRUE(first == second) << "runs differ";
}

}  // namespace
}  // namespace bt_test
