// Colliders switched on and off, triggers switched, objects deactivated or destroyed inside a trigger: the
// pair ends without an Exit, and Enter comes again when the collider returns while still overlapping.

#include "tests/engine/physics/PhysicsTestUtil.h"

namespace bt_test {
namespace {

using engine::Vector3;

// The tests bring a pair into contact or overlap, take one side out of the physics world and count
// the reports or watch the motion that follows. Clearing reports between phases matters, since
// Count covers everything recorded so far. Objects are looked up by name in the reports, so rounds
// that reuse names destroy their objects first.
class SwitchedColliderTest : public PhysicsTest {
protected:
    // A static trigger zone with a kinematic box resting inside it.
    void SetUpZone() {
        zone = BoxObject("Zone", {0, 0, 0}, BodyKind::Static, true, {3, 3, 3});
        visitor = BoxObject("Visitor", {0, 0, 0}, BodyKind::Kinematic, false);
        Steps(2);
        // ASSERT needs a method returning void, and a failure leaves only this method, not the
        // test that called it.
        ASSERT_EQ(Count("Zone", "TriggerEnter", "Visitor"), 1);
        reports.clear();
    }
    // Both pointers are set anew by each SetUpZone and are valid only until their objects are
    // destroyed.
    GameObject* zone = nullptr;
    GameObject* visitor = nullptr;
};

TEST_F(SwitchedColliderTest, EachWayOfLeavingTheWorldEndsThePairSilently) {
    struct Way {
        const char* label;
        std::function<void(GameObject*)> leave, back;
    };
    const Way ways[] = {
        {"collider disabled",
         [](GameObject* g) { g->GetComponent<engine::BoxCollider>()->SetEnabled(false); },
         [](GameObject* g) { g->GetComponent<engine::BoxCollider>()->SetEnabled(true); }},
        {"object deactivated", [](GameObject* g) { g->SetActive(false); },
         [](GameObject* g) { g->SetActive(true); }},
        {"isTrigger switched",
         [](GameObject* g) { g->GetComponent<engine::BoxCollider>()->SetIsTrigger(true); },
         [](GameObject* g) { g->GetComponent<engine::BoxCollider>()->SetIsTrigger(false); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.label);
        SetUpZone();
        way.leave(visitor);
        // A wrongly sent Exit would arrive in the first of these steps; the others would reveal a
        // late one.
        Steps(3);
        EXPECT_EQ(Count("Zone", "TriggerExit"), 0);
        EXPECT_EQ(Count("Visitor", "TriggerExit"), 0);
        // The label is turned into a std::string because comparing two char pointers would compare
        // addresses, not text.
        if (std::string(way.label) == "isTrigger switched") {
            // Now a trigger inside a trigger: a new pair of another kind, still reported (the visitor has a
            // body).
            EXPECT_EQ(Count("Zone", "TriggerEnter", "Visitor"), 1);
        } else {
            EXPECT_EQ(Count("Zone", "TriggerStay"), 0);
        }
        // The isTrigger case has already recorded an Enter, so without clearing, the count after
        // the return would be 2.
        reports.clear();
        way.back(visitor);
        Steps(1);
        EXPECT_EQ(Count("Zone", "TriggerEnter", "Visitor"), 1) << "back in the world, still overlapping";
        // A leftover pair at the same place under the same names would add its own reports to the
        // next round's counts.
        engine::DestroyImmediate(zone);
        engine::DestroyImmediate(visitor);
        reports.clear();
    }
}

TEST_F(SwitchedColliderTest, DestroyedObjectGetsNoExit) {
    SetUpZone();
    // Destroy is deferred, so the visitor still takes part in the next step and causes exactly one
    // Stay. The three steps after that must add nothing.
    engine::Destroy(visitor);
    Steps(1);  // the object is removed at the end of this frame
    Steps(3);
    EXPECT_EQ(Count("Zone", "TriggerExit"), 0);
    EXPECT_EQ(Count("Zone", "TriggerStay"), 1) << "Destroy takes effect at the end of the frame";
}

TEST_F(SwitchedColliderTest, ZoneThatSwitchesItselfOffFiresOnce) {
    // The activation-zone pattern: the first entry switches the zone's collider off inside the callback, so
    // the report to the entering side is dropped and nothing follows.
    GameObject* z = BoxObject("Zone", {0, 0, 0}, BodyKind::Static, true, {3, 3, 3});
    // The zone is created before the player, so its side of the pair is told first and this
    // callback runs before the player's report is due.
    z->GetComponent<Recorder>()->onTriggerEnter = [z](engine::Collider&) {
        z->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    };
    GameObject* player = BoxObject("Player", {0, 0, 0}, BodyKind::Kinematic, false);
    Steps(5);
    EXPECT_EQ(Count("Zone", "TriggerEnter", "Player"), 1);
    EXPECT_EQ(Count("Player", "TriggerEnter"), 0) << "the zone left the world before the player's turn";
    EXPECT_EQ(Count("Zone", "TriggerStay") + Count("Zone", "TriggerExit"), 0);
    // Moving away would normally end the overlap with an Exit, but the pair already ended when the
    // collider went off.
    player->transform().SetPosition({10, 0, 0});
    Steps(2);
    EXPECT_EQ(Count("Zone", "TriggerExit"), 0);
}

TEST_F(SwitchedColliderTest, DisabledColliderIsNotSimulatedOrQueried) {
    Ground(0);
    GameObject* crate = BoxObject("Crate", {0, 3, 0}, BodyKind::Static, false);
    auto* box = crate->GetComponent<engine::BoxCollider>();
    box->SetEnabled(false);
    EXPECT_FALSE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}, 6.0f));
    // Outside the world the collider has no extent to report, so its bounds shrink to zero size.
    EXPECT_EQ(box->bounds().size(), Vector3{});
    box->SetEnabled(true);
    engine::RaycastHit hit;
    // This ray is long enough to reach the ground as well, so the box must be reported as the
    // nearer hit.
    ASSERT_TRUE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20.0f));
    EXPECT_EQ(hit.collider.get(), box);
    ExpectNear(box->bounds().size(), {1, 1, 1}, 1e-4f);
}

TEST_F(SwitchedColliderTest, LiftedObjectKeepsItsCollidersOffUntilThrown) {
    // The lift-and-throw sequence: kinematic, colliders off, carried by a hand; then dynamic again, detached,
    // thrown with an impulse, and its collider back on a little later.
    Ground(0);
    GameObject* player = Make("Player", {0, 1, 0});
    AddBox(player, {1, 2, 1});
    AddBody(player, BodyKind::Kinematic);
    GameObject* hand = Make("LiftObjPos", {0, 3, 0.5f}, &player->transform());
    GameObject* car = BoxObject("Car", {0, 0.5f, 2}, BodyKind::Dynamic, false, {2, 1, 1});
    auto* carBody = car->GetComponent<engine::Rigidbody>();
    carBody->SetUseGravity(true);
    carBody->SetMass(1000);
    Steps(5);

    // Once kinematic, the body no longer falls and follows its transform, so the hand can carry
    // it.
    carBody->SetIsKinematic(true);
    car->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    car->transform().SetParent(&hand->transform(), true);
    // This puts the car's centre on the hand at (0, 3, 0.5). The loop ends with the player at x =
    // 0.9, and the car must have followed exactly.
    car->transform().SetLocalPosition({0, 0, 0});
    for (int i = 0; i < 10; ++i) {
        player->transform().SetPosition({0.1f * i, 1, 0});
        Steps(1);
    }
    ExpectNear(car->transform().position(), {0.9f, 3, 0.5f}, 1e-4f, "carried");
    EXPECT_EQ(Count("Car", "CollisionEnter", "Player"), 0) << "colliders stay off while carried";

    // This must come before AddForce, because a kinematic body ignores pushes.
    carBody->SetIsKinematic(false);
    car->transform().SetParent(nullptr, true);
    // The player never turned, so forward is +Z. The impulse is 20 times the mass, which divides
    // out again to a speed of 20 whatever the car weighs.
    carBody->AddForce(player->transform().forward() * carBody->mass() * 20, engine::ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(carBody->velocity().z, 20, 0.5f);
    car->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    Steps(100);
    // The car measures 2 by 1 by 1, so its centre rests at 0.5 when it lies on a long side and at
    // 1.0 when it stands on end.
    EXPECT_LT(car->transform().position().y, 1.05f) << "landed (on any face)";
    EXPECT_GT(car->transform().position().y, 0.45f);
    EXPECT_GT(car->transform().position().z, 5.0f);
}

TEST_F(SwitchedColliderTest, SleepingBodyFallsWhenItsSupportGoesAway) {
    struct Way {
        const char* label;
        std::function<void(GameObject*)> remove;
    };
    const Way ways[] = {
        {"collider disabled",
         [](GameObject* g) { g->GetComponent<engine::BoxCollider>()->SetEnabled(false); }},
        {"object moved away",
         [](GameObject* g) {
             g->transform().SetPosition({0, -20, 0});
         }},
        {"object destroyed", [](GameObject* g) { engine::DestroyImmediate(g); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.label);
        // The shelf's top is at 0.5, so the unit crate starts exactly in its resting position at y
        // = 1.
        GameObject* shelf = BoxObject("Shelf", {0, 0, 0}, BodyKind::Static, false, {4, 1, 4}, false);
        GameObject* crate = BoxObject("Crate", {0, 1, 0}, BodyKind::Dynamic, false, Vector3::one(), false);
        auto* rb = crate->GetComponent<engine::Rigidbody>();
        rb->SetUseGravity(true);
        Steps(200);
        // An awake crate would fall in any case, so the test proves something only if the crate is
        // really asleep.
        ASSERT_TRUE(rb->IsSleeping());
        way.remove(shelf);
        Steps(20);
        // In 20 steps, or 0.4 s, a free fall takes the crate from 1 to about 0.2. A crate nobody
        // woke would still be at 1.
        EXPECT_LT(crate->transform().position().y, 0.5f);
        engine::DestroyImmediate(crate);
        // In the last case the shelf is already gone, and its pointer must not be used again.
        if (std::string(way.label) != "object destroyed") engine::DestroyImmediate(shelf);
    }
}

}  // namespace
}  // namespace bt_test
