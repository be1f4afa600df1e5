// NavMeshBuilder: the cache format accepts exactly what it wrote for the same input, and the content hash
// tells inputs apart.
#include "engine/nav/NavMeshBuilder.h"

#include "tests/engine/nav/NavTestGeometry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace engine::nav;

namespace {

NavGeometry Level() {
    NavGeometry g;
    navtest::AddGround(g, -20, -20, 20, 20);
    navtest::AddBox(g, -1, 0, -8, 1, 3, 8);
    return g;
}

TEST(NavMeshBuilder, SerializedMeshLoadsBackIdentical) {
    // A level, and a scene with nothing static in it (its empty mesh is cached like any other).
    for (const NavGeometry& g : {Level(), NavGeometry{}}) {
        SCOPED_TRACE(g.triangleCount());
        NavBuildStats stats;
        const NavMeshData d = NavMeshBuilder::Build(g, {}, &stats);
        EXPECT_EQ(stats.tilesFailed, 0);
        EXPECT_EQ(d.tiles.empty(), g.triangleCount() == 0);
        const auto bytes = NavMeshBuilder::Serialize(d);
        const auto back = NavMeshBuilder::Deserialize(bytes, d.sourceHash);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->tiles, d.tiles);
        EXPECT_EQ(back->maxTiles, d.maxTiles);
        EXPECT_EQ(back->maxPolysPerTile, d.maxPolysPerTile);
        EXPECT_EQ(0, std::memcmp(back->origin, d.origin, sizeof d.origin));
        EXPECT_EQ(NavMeshBuilder::Serialize(*back), bytes);
    }
}

TEST(NavMeshBuilder, DamagedOrForeignBytesAreRejected) {
    const NavMeshData d = NavMeshBuilder::Build(Level(), {});
    const auto good = NavMeshBuilder::Serialize(d);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        uint64_t hash;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, d.sourceHash},
        {"truncated", [](auto& b) { b.resize(b.size() - 1); }, d.sourceHash},
        {"cut to the header", [](auto& b) { b.resize(40); }, d.sourceHash},
        {"flipped bit in a tile", [](auto& b) { b[b.size() / 2] ^= 0x10; }, d.sourceHash},
        {"other magic", [](auto& b) { b[0] = 'X'; }, d.sourceHash},
        {"trailing bytes", [](auto& b) { b.push_back(0); }, d.sourceHash},
        {"built from other input", [](auto&) {}, d.sourceHash ^ 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(NavMeshBuilder::Deserialize(bytes, c.hash));
    }
}

TEST(NavMeshBuilder, HashFollowsGeometryAndSettings) {
    const NavGeometry g = Level();
    const uint64_t base = NavMeshBuilder::Hash(g, {});
    EXPECT_EQ(base, NavMeshBuilder::Hash(Level(), {}));
    NavGeometry moved = g;
    moved.vertices[4] += 0.01f;
    EXPECT_NE(base, NavMeshBuilder::Hash(moved, {}));
    NavBuildSettings wider;
    wider.agentRadius = 0.6f;
    EXPECT_NE(base, NavMeshBuilder::Hash(g, wider));
    NavBuildSettings threads;
    threads.workerThreads = 3;  // how it is built does not change what is built
    EXPECT_EQ(base, NavMeshBuilder::Hash(g, threads));
}

TEST(NavMeshBuilder, BadInputIsRejectedNotRead) {
    NavGeometry g = Level();
    g.indices.push_back(0);
    g.indices.push_back(1);
    g.indices.push_back(static_cast<int>(g.vertexCount()));  // one past the last vertex
    const NavMeshData d = NavMeshBuilder::Build(g, {});
    EXPECT_TRUE(d.tiles.empty());
}

TEST(NavMeshBuilder, OnlyUpwardFacingSurfacesAreWalkable) {
    // A ground quad wound the other way faces down: nothing to walk on.
    NavGeometry g;
    const float p[3] = {-10, 0, -10}, u[3] = {20, 0, 0}, v[3] = {0, 0, 20};
    navtest::AddQuad(g, p, u, v);
    EXPECT_TRUE(NavMeshBuilder::Build(g, {}).tiles.empty());
}

}  // namespace
