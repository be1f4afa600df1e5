// Which pairs report what: every combination of static, kinematic and dynamic with trigger and solid
// colliders, plus the Enter/Stay/Exit sequence and the documented delivery order.

#include "tests/engine/physics/PhysicsTestUtil.h"

#include <fstream>
#include <string>

namespace bt_test {
namespace {

using engine::Vector3;

struct Kind {
    BodyKind body;
    bool trigger;
    const char* label;
};

const Kind kKinds[] = {
    {BodyKind::Static, false, "static solid"},       {BodyKind::Static, true, "static trigger"},
    {BodyKind::Kinematic, false, "kinematic solid"}, {BodyKind::Kinematic, true, "kinematic trigger"},
    {BodyKind::Dynamic, false, "dynamic solid"},     {BodyKind::Dynamic, true, "dynamic trigger"},
};

class ReportTableTest : public PhysicsTest {};

TEST_F(ReportTableTest, EveryKindPairReportsAsTheRulesSay) {
    struct Case {
        Kind a, b;
        std::string nameA, nameB;
    };
    std::vector<Case> cases;
    int i = 0;
    for (size_t x = 0; x < std::size(kKinds); ++x)
        for (size_t y = x; y < std::size(kKinds); ++y, ++i) {
            Case c{kKinds[x], kKinds[y], "A" + std::to_string(i), "B" + std::to_string(i)};
            // Overlapping unit boxes, each case far from the others.
            BoxObject(c.nameA, {i * 10.0f, 0, 0}, c.a.body, c.a.trigger);
            BoxObject(c.nameB, {i * 10.0f + 0.5f, 0, 0}, c.b.body, c.b.trigger);
            cases.push_back(c);
        }
    Steps(3);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a.label) + " x " + c.b.label);
        const bool anyTrigger = c.a.trigger || c.b.trigger;
        const bool anyBody = c.a.body != BodyKind::Static || c.b.body != BodyKind::Static;
        const bool anyDynamic = c.a.body == BodyKind::Dynamic || c.b.body == BodyKind::Dynamic;
        const int triggers = anyTrigger && anyBody ? 1 : 0;
        const int collisions = !anyTrigger && anyDynamic ? 1 : 0;
        for (const std::string& self : {c.nameA, c.nameB}) {
            const std::string& other = self == c.nameA ? c.nameB : c.nameA;
            EXPECT_EQ(Count(self, "TriggerEnter", other), triggers) << self;
            EXPECT_EQ(Count(self, "CollisionEnter", other), collisions) << self;
            if (!triggers) {
                EXPECT_EQ(Count(self, "TriggerStay") + Count(self, "TriggerExit"), 0) << self;
            }
            if (!collisions) {
                EXPECT_EQ(Count(self, "CollisionStay") + Count(self, "CollisionExit"), 0) << self;
            }
        }
    }
}

TEST_F(ReportTableTest, TriggerEntersStaysEveryStepAndExits) {
    GameObject* zone = BoxObject("Zone", {0, 0, 0}, BodyKind::Static, true, {2, 2, 2});
    GameObject* mover = BoxObject("Mover", {-3, 0, 0}, BodyKind::Kinematic, false, {0.5f, 0.5f, 0.5f});
    (void)zone;
    Steps(2);
    EXPECT_TRUE(reports.empty());

    mover->transform().SetPosition({0, 0, 0});
    Steps(1);
    const int enterStep = engine::PhysicsWorld::Get().stepCount();
    Steps(4);
    mover->transform().SetPosition({3, 0, 0});
    Steps(2);

    EXPECT_EQ(Count("Zone", "TriggerEnter", "Mover"), 1);
    EXPECT_EQ(Count("Mover", "TriggerEnter", "Zone"), 1);
    EXPECT_EQ(Count("Zone", "TriggerStay", "Mover"), 4);
    EXPECT_EQ(Count("Zone", "TriggerExit", "Mover"), 1);
    EXPECT_EQ(Count("Mover", "TriggerExit", "Zone"), 1);
    for (auto& r : reports) {
        if (r.what == "TriggerEnter") {
            EXPECT_EQ(r.step, enterStep);
        }
        if (r.what == "TriggerExit") {
            EXPECT_EQ(r.step, enterStep + 5);
        }
    }
}

TEST_F(ReportTableTest, ReportsFollowPairOrderThenSideOrder) {
    // Three kinematic boxes entering one trigger in the same step: the pairs are ordered by the colliders'
    // entry into the world, and each pair tells the earlier collider's side first.
    GameObject* zone = BoxObject("Zone", {0, 0, 0}, BodyKind::Static, true, {4, 4, 4});
    GameObject* c = BoxObject("C", {10, 0, 0}, BodyKind::Kinematic, false);
    GameObject* a = BoxObject("A", {20, 0, 0}, BodyKind::Kinematic, false);
    Steps(1);
    (void)zone;
    c->transform().SetPosition({0, 0, 0});
    a->transform().SetPosition({0.5f, 0, 0});
    Steps(1);
    std::vector<std::string> expected = {"Zone TriggerEnter C", "C TriggerEnter Zone", "Zone TriggerEnter A",
                                         "A TriggerEnter Zone"};
    EXPECT_EQ(Lines(), expected);

    // A pair that begins later is reported after the older ones.
    GameObject* b = BoxObject("B", {30, 0, 0}, BodyKind::Kinematic, false);
    Steps(1);
    reports.clear();
    b->transform().SetPosition({-0.5f, 0, 0});
    Steps(1);
    expected = {"Zone TriggerStay C", "C TriggerStay Zone",  "Zone TriggerStay A",
                "A TriggerStay Zone", "Zone TriggerEnter B", "B TriggerEnter Zone"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(ReportTableTest, RigidbodyObjectHearsItsChildColliders) {
    // A trigger on a child of a body reports to the child's components and to the body's object.
    GameObject* body = Make("Body", {0, 0, 0});
    AddBody(body, BodyKind::Kinematic);
    body->AddComponent<Recorder>();
    GameObject* hand = Make("Hand", {0, 0, 0}, &body->transform());
    AddBox(hand, {0.5f, 0.5f, 0.5f}, true);
    hand->AddComponent<Recorder>();
    BoxObject("Wall", {5, 0, 0}, BodyKind::Static, false);
    Steps(1);
    body->transform().SetPosition({5, 0, 0});
    Steps(1);
    std::vector<std::string> expected = {"Hand TriggerEnter Wall", "Body TriggerEnter Wall",
                                         "Wall TriggerEnter Hand"};
    // The wall entered the world after the hand, so the hand's side is told first.
    EXPECT_EQ(Lines(), expected);
}

TEST_F(ReportTableTest, CollisionMatrixComesFromSettingsAndCanChange) {
    // A content folder whose settings make layer 8 ignore the default layer.
    {
        std::ofstream f(dataDir + "/settings.json");
        f << R"({"layers": {"Default": 0, "Ghost": 8}, "ignoredCollisions": [["Ghost", "Default"]]})";
    }
    engine::Application::SetDataPath(dataDir);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8, 0));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(0, 8));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(8, 8));

    Ground(0);
    GameObject* ghost = BoxObject("Ghost", {0, 2, 0}, BodyKind::Dynamic, false);
    ghost->SetLayer(8);
    ghost->GetComponent<engine::Rigidbody>()->SetUseGravity(true);
    GameObject* crate = BoxObject("Crate", {3, 2, 0}, BodyKind::Dynamic, false);
    crate->GetComponent<engine::Rigidbody>()->SetUseGravity(true);
    Steps(60);
    EXPECT_LT(ghost->transform().position().y, -1) << "fell through the ground";
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(Count("Ghost", "CollisionEnter"), 0);

    // Let layer 8 meet the default layer again: the next falling ghost lands.
    engine::Physics::IgnoreLayerCollision(8, 0, false);
    ghost->transform().SetPosition({0, 2, 0});
    Steps(60);
    EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(Count("Ghost", "CollisionEnter", "Ground"), 1);
}

}  // namespace
}  // namespace bt_test
