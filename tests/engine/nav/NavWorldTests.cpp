// Temporary: drives NavWorld directly until the engine fixture exists.
#include "engine/nav/NavWorld.h"

#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavTestGeometry.h"

#include <gtest/gtest.h>

using engine::Vector3;
using namespace engine::nav;

namespace {

// Builds one small walled level and drives NavWorld over it by hand. The NavWorld tests each load
// a freshly built mesh into a world of their own, add one agent and then step Update at 1/60 s, so
// 60 calls make one simulated second. They judge the agent by its position, velocity and remaining
// distance. The last test needs no world: it sends the same level through Serialize and
// Deserialize.
NavMeshData WallLevel() {
    NavGeometry g;
    navtest::AddGround(g, -20, -20, 20, 20);
    navtest::AddBox(g, -1, 0, -8, 1, 3, 8);
    NavBuildStats st;
    NavMeshData d = NavMeshBuilder::Build(g, {}, &st);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and this function
    // returns the mesh.
    EXPECT_GT(st.polygons, 0);
    EXPECT_EQ(st.tilesFailed, 0);
    return d;
}

TEST(NavWorld, WalksAroundWall) {
    NavWorld w;
    ASSERT_TRUE(w.Load(WallLevel()));
    int id = w.AddAgent({-10, 0, 0}, {});
    ASSERT_GE(id, 0);
    ASSERT_TRUE(w.SetDestination(id, {10, 0, 0}));
    bool crossedWall = false;
    for (int i = 0; i < 60 * 20; ++i) {
        w.Update(1.0f / 60);
        Vector3 p = w.Position(id);
        // The wall is 1 m thick on either side of x = 0, so 1.4 adds a 0.4 m margin: x = 1.2, z =
        // 0 counts as crossing. The ends get no margin, so rounding one at z = 8.2 is fine.
        if (std::abs(p.x) < 1.4f && std::abs(p.z) < 8.0f) crossedWall = true;
    }
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(Vector3::Distance(w.Position(id), {10, 0, 0}), 0.3f);
    EXPECT_LT(w.RemainingDistance(id), 0.3f);
}

TEST(NavWorld, StopsAndFreezes) {
    NavWorld w;
    ASSERT_TRUE(w.Load(WallLevel()));
    int id = w.AddAgent({-10, 0, -15}, {});
    ASSERT_TRUE(w.SetDestination(id, {10, 0, -15}));
    for (int i = 0; i < 60; ++i) w.Update(1.0f / 60);
    Vector3 p0 = w.Position(id);
    // A step of zero must leave the position exactly equal, even with the agent in mid-walk.
    for (int i = 0; i < 60; ++i) w.Update(0);
    EXPECT_EQ(w.Position(id), p0);
    w.SetStopped(id, true);
    for (int i = 0; i < 120; ++i) w.Update(1.0f / 60);
    Vector3 p1 = w.Position(id);
    EXPECT_LT(w.Velocity(id).magnitude(), 0.01f);
    // No new SetDestination follows, so the walk can only go on if stopping kept the old target.
    w.SetStopped(id, false);
    for (int i = 0; i < 60 * 10; ++i) w.Update(1.0f / 60);
    EXPECT_GT(Vector3::Distance(p1, w.Position(id)), 5.0f);
    EXPECT_LT(Vector3::Distance(w.Position(id), {10, 0, -15}), 0.3f);
}

TEST(NavWorld, StoppingDistance) {
    NavWorld w;
    ASSERT_TRUE(w.Load(WallLevel()));
    NavAgentParams p;
    p.stoppingDistance = 3;
    int id = w.AddAgent({-10, 0, 0}, p);
    ASSERT_TRUE(w.SetDestination(id, {10, 0, 0}));
    for (int i = 0; i < 60 * 20; ++i) w.Update(1.0f / 60);
    float rem = w.RemainingDistance(id);
    // The remaining distance still runs to the destination itself, so it settles near 3 rather
    // than 0.
    EXPECT_NEAR(rem, 3.0f, 0.3f);
    EXPECT_LT(w.Velocity(id).magnitude(), 0.01f);
}

TEST(NavWorld, Warp) {
    NavWorld w;
    ASSERT_TRUE(w.Load(WallLevel()));
    int id = w.AddAgent({-10, 0, 0}, {});
    ASSERT_TRUE(w.Warp(id, {12, 0, 3}));
    EXPECT_LT(Vector3::Distance(w.Position(id), {12, 0, 3}), 0.05f);
    EXPECT_FALSE(w.Warp(id, {100, 0, 0}));
    EXPECT_LT(Vector3::Distance(w.Position(id), {12, 0, 3}), 0.05f);
}

TEST(NavMeshBuilder, CacheRoundTrip) {
    NavGeometry g;
    navtest::AddGround(g, -20, -20, 20, 20);
    navtest::AddBox(g, -1, 0, -8, 1, 3, 8);
    NavMeshData d = NavMeshBuilder::Build(g, {});
    auto bytes = NavMeshBuilder::Serialize(d);
    auto back = NavMeshBuilder::Deserialize(bytes, d.sourceHash);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tiles, d.tiles);
    EXPECT_FALSE(NavMeshBuilder::Deserialize(bytes, d.sourceHash + 1));
    // Each damage starts from its own copy, so only one fault at a time can cause the rejection.
    auto cut = bytes;
    cut.pop_back();
    EXPECT_FALSE(NavMeshBuilder::Deserialize(cut, d.sourceHash));
    auto flip = bytes;
    flip[flip.size() / 2] ^= 0x40;
    EXPECT_FALSE(NavMeshBuilder::Deserialize(flip, d.sourceHash));
}

}  // namespace
