// NavMeshAgent scenarios: a small level of a ground plane and walls, agents driven through engine frames.
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/EngineFixture.h"
#include "tests/engine/nav/NavTestGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavSystem;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace {

// 40 x 40 m of ground with a wall from z = -8 to 8 at x = 0 (2 m thick), so going from x = -10 to x = 10
// near z = 0 means walking around an end of the wall.
class NavAgentTest : public bt_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SetUpSource();
    }
    void SetUpSource() {
        nav().SetGeometrySource([this](std::vector<float>& v, std::vector<int>& i) {
            engine::nav::NavGeometry g;
            navtest::AddGround(g, -20, -20, 20, 20);
            for (auto& b : boxes) navtest::AddBox(g, b[0], 0, b[1], b[2], 3, b[3]);
            v = g.vertices;
            i = g.indices;
            ++geometryQueries;
        });
    }
    NavSystem& nav() { return eng().GetOrAddSubsystem<NavSystem>(); }

    NavMeshAgent* MakeAgent(Vector3 at, const char* name = "Agent") {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    // Inside a wall grown by `margin`.
    bool InsideWall(Vector3 p, float margin) const {
        for (auto& b : boxes)
            if (p.x > b[0] - margin && p.x < b[2] + margin && p.z > b[1] - margin && p.z < b[3] + margin)
                return true;
        return false;
    }

    std::vector<std::array<float, 4>> boxes{{-1, -8, 1, 8}};  // x0, z0, x1, z1
    int geometryQueries = 0;
};

TEST_F(NavAgentTest, WalksAroundTheWallToItsDestination) {
    NavMeshAgent* a = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    EXPECT_TRUE(a->hasPath());
    EXPECT_NEAR(a->destination().x, 10, 0.01f);
    bool touchedWall = false;
    float maxTurn = 0;
    Quaternion last = a->transform().rotation();
    for (int f = 0; f < 60 * 20; ++f) {
        Frames(1);
        const Vector3 p = a->transform().position();
        touchedWall |= InsideWall(p, a->radius - 0.1f);
        maxTurn = std::max(maxTurn, Quaternion::Angle(last, a->transform().rotation()));
        last = a->transform().rotation();
    }
    EXPECT_FALSE(touchedWall);
    const Vector3 end = a->transform().position();
    EXPECT_LT(Vector3::Distance(end, {10, 0, 0}), 0.2f) << end.x << ", " << end.y << ", " << end.z;
    EXPECT_NEAR(end.y, 0, 0.05f);  // feet on the floor, not a voxel above it
    EXPECT_LT(a->remainingDistance(), 0.2f);
    EXPECT_LT(a->velocity().magnitude(), 0.05f);
    EXPECT_TRUE(a->hasPath());
    // The object turned with its walk, never faster than angularSpeed allows.
    EXPECT_GT(maxTurn, 0.5f);
    EXPECT_LE(maxTurn, a->angularSpeed / 60.0f + 0.01f);
}

TEST_F(NavAgentTest, IsStoppedBrakesKeepsThePathAndResumes) {
    NavMeshAgent* a = MakeAgent({-10, 0, -15});
    ASSERT_TRUE(a->SetDestination({10, 0, -15}));
    Seconds(1);
    a->isStopped = true;
    Seconds(1.5f);  // 3.5 m/s at 8 m/s^2 stops within half a second
    const Vector3 held = a->transform().position();
    EXPECT_LT(a->velocity().magnitude(), 0.01f);
    Seconds(2);
    EXPECT_LT(Vector3::Distance(held, a->transform().position()), 0.01f);
    EXPECT_TRUE(a->hasPath());
    const float left = a->remainingDistance();
    EXPECT_NEAR(left, Vector3::Distance(held, {10, 0, -15}), 0.1f);

    a->isStopped = false;
    Seconds(left / a->speed + 1.5f);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {10, 0, -15}), 0.2f);
}

TEST_F(NavAgentTest, StoppingDistanceIsHonoured) {
    for (float stop : {0.0f, 1.5f, 4.0f}) {
        SCOPED_TRACE(stop);
        NavMeshAgent* a = MakeAgent({-10, 0, 12});
        a->stoppingDistance = stop;
        ASSERT_TRUE(a->SetDestination({10, 0, 12}));
        Seconds(9);
        const float gap = Vector3::Distance(a->transform().position(), {10, 0, 12});
        EXPECT_NEAR(gap, stop, 0.25f);
        EXPECT_NEAR(a->remainingDistance(), stop, 0.25f);
        EXPECT_LT(a->velocity().magnitude(), 0.05f);
        engine::DestroyImmediate(&a->gameObject());
    }
}

TEST_F(NavAgentTest, WarpTeleportsOntoTheNavmeshAndDropsThePath) {
    NavMeshAgent* a = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    Frames(10);
    ASSERT_TRUE(a->Warp({12, 0.5f, 5}));
    const Vector3 p = a->transform().position();
    EXPECT_NEAR(p.x, 12, 0.01f);
    EXPECT_NEAR(p.z, 5, 0.01f);
    EXPECT_NEAR(p.y, 0, 0.05f);  // projected onto the floor
    EXPECT_FALSE(a->hasPath());
    Frames(30);
    EXPECT_LT(Vector3::Distance(a->transform().position(), p), 0.01f);

    // Nowhere near the navmesh: refused, nothing moves, a later destination still works.
    EXPECT_FALSE(a->Warp({100, 0, 100}));
    EXPECT_EQ(a->transform().position(), p);
    EXPECT_TRUE(a->SetDestination({12, 0, 10}));
    Seconds(3);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {12, 0, 10}), 0.2f);
}

TEST_F(NavAgentTest, FrozenAtTimeScaleZero) {
    NavMeshAgent* a = MakeAgent({-10, 0, -15});
    NavMeshAgent* b = MakeAgent({-10, 0, -14.5f}, "Pushed");  // overlapping agents: the crowd would push
    ASSERT_TRUE(a->SetDestination({10, 0, -15}));
    Frames(30);
    Time::SetTimeScale(0);
    const Vector3 pa = a->transform().position(), pb = b->transform().position();
    const Vector3 va = a->velocity();
    Frames(120);
    EXPECT_EQ(a->transform().position(), pa);
    EXPECT_EQ(b->transform().position(), pb);
    EXPECT_EQ(a->velocity(), va);
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_GT(Vector3::Distance(a->transform().position(), pa), 1.0f);
}

TEST_F(NavAgentTest, ChasesATargetThatMovesEveryFrameThroughAMaze) {
    // A serpentine of walls with alternating gaps; the target drifts at the far end while the agent
    // re-targets it every frame, as chasing enemies do. Most of those destinations land while a search is
    // still running or in the polygon of the last one, and none may be lost.
    boxes = {{-13, -20, -11, 14}, {-7, -14, -5, 20}, {-1, -20, 1, 14}, {5, -14, 7, 20}, {11, -20, 13, 14}};
    NavMeshAgent* a = MakeAgent({-17, 0, -17});
    a->speed = 6;
    Vector3 target{17, 0, 0};
    for (int f = 0; f < 60 * 45; ++f) {  // about 190 m of serpentine at 6 m/s
        target.z = 4 * std::sin(static_cast<float>(f) / 90.0f);
        ASSERT_TRUE(a->SetDestination(target));
        Frames(1);
        ASSERT_FALSE(InsideWall(a->transform().position(), a->radius - 0.1f));
    }
    EXPECT_LT(Vector3::Distance(a->transform().position(), target), 1.0f);
    EXPECT_NEAR(a->destination().z, target.z, 0.01f);
}

TEST_F(NavAgentTest, DestinationSetWhileItsPathIsSearchedIsKept) {
    // Twelve agents ask for long paths through the maze at once, so the crowd's path queue is still busy a
    // frame later, when each is sent somewhere else just once. The second destination must win.
    boxes = {{-13, -20, -11, 14}, {-7, -14, -5, 20}, {-1, -20, 1, 14}, {5, -14, 7, 20}, {11, -20, 13, 14}};
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        agents.push_back(MakeAgent(
            {-19.0f + static_cast<float>(i % 3) * 1.5f, 0, -19.0f + static_cast<float>(i / 3) * 1.5f}));
        agents.back()->speed = 8;
        ASSERT_TRUE(agents.back()->SetDestination({17, 0, -17}));
    }
    Frames(1);
    for (auto* a : agents) ASSERT_TRUE(a->SetDestination({-3, 0, 17}));
    Seconds(30);
    for (auto* a : agents) {
        EXPECT_NEAR(a->destination().x, -3, 0.01f);
        EXPECT_LT(Vector3::Distance(a->transform().position(), {-3, 0, 17}), 4.0f);
    }
}

TEST_F(NavAgentTest, FollowsTheObjectWhenAScriptMovesIt) {
    NavMeshAgent* a = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(a->SetDestination({-10, 0, 10}));
    Frames(5);
    a->transform().SetPosition({5, 0, -15});  // a script teleports the object instead of calling Warp
    Frames(1);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {5, 0, -15}), 0.2f);
    EXPECT_TRUE(a->hasPath());  // the destination survives the jump
    Seconds(10);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {-10, 0, 10}), 0.2f);
}

// The usual way to drive a dynamic body with an agent: the agent plans, the body moves.
class FollowAgentVelocity : public engine::Behaviour {
public:
    void FixedUpdate() override {
        GetComponent<engine::Rigidbody>()->SetVelocity(GetComponent<NavMeshAgent>()->velocity());
    }
};

TEST_F(NavAgentTest, DynamicBodyMovesTheObjectAndTheAgentFollowsIt) {
    NavMeshAgent* a = MakeAgent({-10, 0, -15});
    auto* rb = a->gameObject().AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* driver = a->gameObject().AddComponent<FollowAgentVelocity>();
    driver->SetEnabled(false);
    ASSERT_TRUE(a->SetDestination({10, 0, -15}));

    // The agent wants to go but leaves the pose to the body, which nothing pushes yet.
    Seconds(0.5f);
    EXPECT_EQ(a->transform().position(), Vector3(-10, 0, -15));
    EXPECT_EQ(a->transform().rotation(), Quaternion::identity());
    EXPECT_GT(a->velocity().x, 1.0f);

    // Driven by the agent's velocity, the body carries the object there; the agent keeps up with it.
    driver->SetEnabled(true);
    Seconds(8);
    const Vector3 p = a->transform().position();
    EXPECT_LT(Vector3::Distance(p, {10, 0, -15}), 0.5f);
    EXPECT_LT(a->remainingDistance(), 0.5f);
    EXPECT_EQ(a->transform().rotation(), Quaternion::identity());  // never turned by the agent

    // Kinematic: the agent places and turns the object again.
    rb->SetIsKinematic(true);
    ASSERT_TRUE(a->SetDestination({4, 0, -15}));
    Seconds(3);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {4, 0, -15}), 0.2f);
    EXPECT_NEAR(a->transform().eulerAngles().y, 270.0f, 10.0f);  // turned to -X, and not by the last creep
}

TEST_F(NavAgentTest, DisabledAgentsRefuseAndDropTheirPath) {
    NavMeshAgent* a = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(a->SetDestination({-10, 0, 10}));
    a->SetEnabled(false);
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->SetDestination({-10, 0, 10}));
    EXPECT_TRUE(log.Contains("not enabled and active", engine::LogLevel::Warning));
    const Vector3 p = a->transform().position();
    Seconds(1);
    EXPECT_EQ(a->transform().position(), p);
    EXPECT_EQ(a->remainingDistance(), engine::Mathf::Infinity);

    a->SetEnabled(true);
    EXPECT_FALSE(a->hasPath());
    EXPECT_TRUE(a->SetDestination({-10, 0, 10}));
    Seconds(4);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {-10, 0, 10}), 0.2f);
}

TEST_F(NavAgentTest, DestinationOffTheNavmeshIsRefused) {
    NavMeshAgent* a = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(a->SetDestination({-10, 0, 10}));
    EXPECT_FALSE(a->SetDestination({60, 0, 60}));
    EXPECT_NEAR(a->destination().z, 10, 0.01f);  // the old path stands
    // Near but off the mesh (over the edge of the ground): projected onto it.
    ASSERT_TRUE(a->SetDestination({-10, 0, 22}));
    EXPECT_LT(a->destination().z, 20.0f);
}

TEST_F(NavAgentTest, AgentOffTheNavmeshWarnsOnceAndStays) {
    NavMeshAgent* a = MakeAgent({80, 0, 80});
    EXPECT_FALSE(a->SetDestination({0, 0, -15}));
    Seconds(1);
    EXPECT_EQ(a->transform().position(), Vector3(80, 0, 80));
    EXPECT_EQ(a->remainingDistance(), engine::Mathf::Infinity);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // Moved over the navmesh, it is placed and walks.
    a->transform().SetPosition({-10, 0, -15});
    EXPECT_TRUE(a->SetDestination({0, 0, -15}));
    Seconds(4);
    EXPECT_LT(Vector3::Distance(a->transform().position(), {0, 0, -15}), 0.2f);
}

// The navmesh cache: the first build writes <persistentDataPath>/navcache/<hash>.bin, a later engine loads
// it, a damaged file is rebuilt and replaced, changed geometry gets a file of its own.
TEST_F(NavAgentTest, NavmeshCacheRoundTripAndCorruptFileIsRebuilt) {
    namespace fs = std::filesystem;
    const fs::path cache = fs::path(dataDir) / "navcache";
    auto runOnce = [&] {
        NavMeshAgent* a = MakeAgent({-10, 0, 0});
        EXPECT_TRUE(a->SetDestination({10, 0, 0}));
        Seconds(12);
        EXPECT_LT(Vector3::Distance(a->transform().position(), {10, 0, 0}), 0.2f);
        return nav().lastBuild();
    };
    auto restart = [&] {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        SetUpSource();
    };

    const auto first = runOnce();
    EXPECT_FALSE(first.fromCache);
    std::vector<fs::path> files;
    for (auto& f : fs::directory_iterator(cache)) files.push_back(f.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".bin");

    restart();
    EXPECT_TRUE(runOnce().fromCache);

    for (const char* damage : {"truncate", "garbage"}) {
        SCOPED_TRACE(damage);
        const auto size = fs::file_size(files[0]);
        if (std::string(damage) == "truncate") {
            fs::resize_file(files[0], size / 2);
        } else {
            std::fstream f(files[0], std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(size / 2));
            f.write("\x13\x37\x13\x37", 4);
        }
        restart();
        log.Clear();
        const auto rebuilt = runOnce();
        EXPECT_FALSE(rebuilt.fromCache);
        EXPECT_TRUE(rebuilt.cacheRejected);
        EXPECT_TRUE(log.Contains("unusable", engine::LogLevel::Warning));
        restart();
        EXPECT_TRUE(runOnce().fromCache);  // the rewritten file is good
    }

    boxes.push_back({5, 5, 7, 7});
    restart();
    EXPECT_FALSE(runOnce().fromCache);
    EXPECT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator()), 2);
}

}  // namespace
