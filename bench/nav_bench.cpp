// Navigation costs on a 200 x 200 m town of 196 box buildings:
// - the navmesh build (no cache),
// - 50 agents chasing a target that moves along the streets, 600 frames of 1/60 s, once through the engine
//   (NavMeshAgent components moved by the NavSystem inside Engine::Frame, SetDestination every frame) and
//   with DetourCrowd used directly on the same navmesh: making the same crowd requests the engine makes, and
//   the plain way (requestMoveTarget for every agent every frame).
// Prints `nav_ratio_vs_detour` (engine time / direct time with the same requests, the median of paired rounds:
// the cost of the engine layer) and `navmesh_build_ms` (median) at the end.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSystem.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

using namespace engine;
using engine::nav::NavGeometry;
using engine::nav::NavMeshBuilder;
using engine::nav::NavMeshData;

namespace {

constexpr int kAgents = 50;
constexpr int kFrames = 600;
constexpr float kDt = 1.0f / 60.0f;

void AddQuad(NavGeometry& g, const float p[3], const float u[3], const float v[3]) {
    const float a[3] = {p[0], p[1], p[2]};
    const float b[3] = {p[0] + u[0], p[1] + u[1], p[2] + u[2]};
    const float c[3] = {b[0] + v[0], b[1] + v[1], b[2] + v[2]};
    const float d[3] = {p[0] + v[0], p[1] + v[1], p[2] + v[2]};
    g.AddTriangle(a, b, c);
    g.AddTriangle(a, c, d);
}

// Outward-facing box faces (the winding NavMeshBuilder expects).
void AddBox(NavGeometry& g, float x0, float y0, float z0, float x1, float y1, float z1) {
    const float X[3] = {x1 - x0, 0, 0}, Y[3] = {0, y1 - y0, 0}, Z[3] = {0, 0, z1 - z0};
    const float top[3] = {x0, y1, z0}, low[3] = {x0, y0, z0}, px[3] = {x1, y0, z0}, pz[3] = {x0, y0, z1};
    AddQuad(g, top, Z, X);
    AddQuad(g, low, X, Z);
    AddQuad(g, px, Y, Z);
    AddQuad(g, low, Z, Y);
    AddQuad(g, pz, X, Y);
    AddQuad(g, low, Y, X);
}

// Blocks of 14 m: buildings of 5..9 m footprint and 4..20 m height around block centres, streets of at
// least 3 m between them along x, z = -84 + 14 k.
const NavGeometry& Town() {
    static const NavGeometry town = [] {
        NavGeometry g;
        const float p[3] = {-100, 0, -100}, u[3] = {0, 0, 200}, v[3] = {200, 0, 0};
        AddQuad(g, p, u, v);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> size(5, 9), height(4, 20), jitter(-1, 1);
        for (int i = 0; i < 14; ++i)
            for (int j = 0; j < 14; ++j) {
                const float cx = -91.0f + 14.0f * static_cast<float>(i) + jitter(rng);
                const float cz = -91.0f + 14.0f * static_cast<float>(j) + jitter(rng);
                const float hx = size(rng) / 2, hz = size(rng) / 2;
                AddBox(g, cx - hx, 0, cz - hz, cx + hx, height(rng), cz + hz);
            }
        return g;
    }();
    return town;
}

// Agents start spread over street crossings; the target walks the square of streets x, z = +-42 at 3 m/s.
std::vector<Vector3> Starts() {
    std::vector<Vector3> s;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> street(0, 12);
    for (int i = 0; i < kAgents; ++i)
        s.push_back({-84.0f + 14.0f * static_cast<float>(street(rng)), 0,
                     -84.0f + 14.0f * static_cast<float>(street(rng))});
    return s;
}

Vector3 TargetAt(int frame) {
    float d = std::fmod(3.0f * kDt * static_cast<float>(frame), 336.0f);
    if (d < 84) return {-42 + d, 0, -42};
    if (d < 168) return {42, 0, -42 + (d - 84)};
    if (d < 252) return {42 - (d - 168), 0, 42};
    return {-42, 0, 42 - (d - 252)};
}

std::filesystem::path CacheDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / fmt::format("brawltown-nav-bench-{}", ::getpid());
    return dir;
}

std::vector<double> g_buildMs;

double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_NavmeshBuild(benchmark::State& state) {
    for (auto _ : state) {
        nav::NavBuildStats stats;
        NavMeshData d = NavMeshBuilder::Build(Town(), {}, &stats);
        benchmark::DoNotOptimize(d.tiles.data());
        state.counters["polygons"] = stats.polygons;
        state.counters["tiles"] = stats.tilesBuilt;
    }
}

struct ChaseResult {
    double seconds = 0;
    int near = 0;  // agents within 10 m of the target at the end
};

ChaseResult ChaseThroughEngine() {
    Engine e;
    auto& nav = e.GetOrAddSubsystem<NavSystem>();
    // Only the first run builds; the timed loop is the same either way.
    nav.SetCacheFolder(CacheDir());
    nav.SetGeometrySource([](std::vector<float>& v, std::vector<int>& i) {
        v = Town().vertices;
        i = Town().indices;
    });
    std::vector<NavMeshAgent*> agents;
    for (Vector3 p : Starts()) {
        GameObject* go = GameObject::Create("Chaser");
        go->transform().SetPosition(p);
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    nav.EnsureNavMesh();
    e.Frame(kDt);  // Start and place everything outside the timed loop

    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        const Vector3 target = TargetAt(f);
        for (NavMeshAgent* a : agents) a->SetDestination(target);
        e.Frame(kDt);
    }
    ChaseResult r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (NavMeshAgent* a : agents)
        r.near += Vector3::Distance(a->transform().position(), TargetAt(kFrames)) < 10;
    return r;
}

// sameRequests: the crowd requests the engine makes (its rule written against the crowd: slide the path end
// within the end polygon, keep one search in flight, replan from the current path). Otherwise
// requestMoveTarget for every agent every frame, the plain way to chase with the crowd.
ChaseResult ChaseDetourDirect(const NavMeshData& data, bool sameRequests) {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams mp{};
    std::memcpy(mp.orig, data.origin, sizeof mp.orig);
    mp.tileWidth = mp.tileHeight = data.tileWidth;
    mp.maxTiles = data.maxTiles;
    mp.maxPolys = data.maxPolysPerTile;
    mesh->init(&mp);
    for (const auto& t : data.tiles) {
        auto* copy = static_cast<unsigned char*>(dtAlloc(t.size(), DT_ALLOC_PERM));
        std::memcpy(copy, t.data(), t.size());
        mesh->addTile(copy, static_cast<int>(t.size()), DT_TILE_FREE_DATA, 0, nullptr);
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 2048);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(128, 1.0f, mesh);
    // The same steering the engine uses: medium adaptive sampling, anticipated turns, path optimisation.
    dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &oa);
    dtCrowdAgentParams ap{};
    ap.radius = 0.5f;
    ap.height = 2.0f;
    ap.maxAcceleration = 8.0f;
    ap.maxSpeed = 3.5f;
    ap.collisionQueryRange = ap.radius * 12;
    ap.pathOptimizationRange = ap.radius * 30;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS |
                     DT_CROWD_OPTIMIZE_TOPO;
    const float ext[3] = {5, 5, 5};
    std::vector<int> ids;
    for (Vector3 p : Starts()) {
        dtPolyRef ref = 0;
        float on[3];
        query->findNearestPoly(&p.x, ext, crowd->getFilter(0), &ref, on);
        ids.push_back(crowd->addAgent(on, &ap));
    }

    struct Pending {
        bool set = false;
        dtPolyRef ref = 0;
        float pos[3];
    };
    std::vector<Pending> pending(ids.size());
    auto searching = [](const dtCrowdAgent* ag) {
        return ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
               ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    };
    auto request = [&](size_t k, dtPolyRef ref, const float* pos) {
        dtCrowdAgent* ag = crowd->getEditableAgent(ids[k]);
        pending[k].set = false;
        if (searching(ag)) {
            pending[k] = {true, ref, {pos[0], pos[1], pos[2]}};
        } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
                   ref == ag->corridor.getLastPoly()) {
            ag->corridor.moveTargetPosition(pos, query, crowd->getFilter(0));
            std::memcpy(ag->targetPos, pos, sizeof ag->targetPos);
        } else {
            const bool hadPath = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
            crowd->requestMoveTarget(ids[k], ref, pos);
            ag->targetReplan = hadPath;
        }
    };
    crowd->update(kDt, nullptr);  // the engine's first, untimed frame

    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        const Vector3 target = TargetAt(f);
        dtPolyRef ref = 0;
        float on[3];
        query->findNearestPoly(&target.x, ext, crowd->getFilter(0), &ref, on);
        for (size_t k = 0; k < ids.size(); ++k) {
            if (sameRequests)
                request(k, ref, on);
            else
                crowd->requestMoveTarget(ids[k], ref, on);
        }
        if (sameRequests)
            for (size_t k = 0; k < ids.size(); ++k)
                if (pending[k].set && !searching(crowd->getAgent(ids[k])))
                    request(k, pending[k].ref, pending[k].pos);
        crowd->update(kDt, nullptr);
    }
    ChaseResult r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const Vector3 end = TargetAt(kFrames);
    for (int id : ids) {
        const float* p = crowd->getAgent(id)->npos;
        r.near += Vector3::Distance({p[0], p[1], p[2]}, end) < 10;
    }
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    return r;
}

const NavMeshData& TownMesh() {
    static const NavMeshData data = NavMeshBuilder::Build(Town(), {});
    return data;
}

void BM_ChaseThroughEngine(benchmark::State& state) {
    ChaseResult r;
    for (auto _ : state) {
        r = ChaseThroughEngine();
        state.SetIterationTime(r.seconds);
    }
    state.counters["agents_within_10m"] = r.near;
}

void BM_ChaseDetourDirect(benchmark::State& state) {
    ChaseResult r;
    for (auto _ : state) {
        r = ChaseDetourDirect(TownMesh(), state.range(0) == 1);
        state.SetIterationTime(r.seconds);
    }
    state.counters["agents_within_10m"] = r.near;
}

BENCHMARK(BM_NavmeshBuild)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ChaseThroughEngine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
// Arg 1: the requests the engine makes (the engine's overhead); arg 0: requestMoveTarget for every agent
// every frame, the plain way to chase with the crowd (the engine's request rule against it).
BENCHMARK(BM_ChaseDetourDirect)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Arg(1)
    ->Arg(0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The headline figures come from paired rounds (engine, then direct, on the same navmesh), so load from
    // other processes on the machine hits both sides of each ratio alike; the median round is reported.
    constexpr int kRounds = 9;
    std::vector<double> ratios, naiveRatios, engineMs, directMs;
    for (int i = 0; i < kRounds; ++i) {
        const double eng = ChaseThroughEngine().seconds;
        const double dir = ChaseDetourDirect(TownMesh(), true).seconds;
        const double naive = ChaseDetourDirect(TownMesh(), false).seconds;
        ratios.push_back(eng / dir);
        naiveRatios.push_back(eng / naive);
        engineMs.push_back(eng * 1000);
        directMs.push_back(dir * 1000);
    }
    // The build runs its tiles on worker threads: the process CPU time it used (all threads) is printed
    // beside the wall time, so a faster wall time bought with more cores shows as such.
    std::vector<double> buildCpuMs;
    const NavGeometry& town = Town();
    for (int i = 0; i < 3; ++i) {
        nav::NavBuildStats stats;
        const double cpu0 = ProcessCpuMs();
        NavMeshBuilder::Build(town, {}, &stats);
        buildCpuMs.push_back(ProcessCpuMs() - cpu0);
        g_buildMs.push_back(stats.milliseconds);
    }
    std::error_code ec;
    std::filesystem::remove_all(CacheDir(), ec);
    std::printf("nav_engine_chase_ms: %.2f\n", Median(engineMs));
    std::printf("nav_detour_chase_ms: %.2f\n", Median(directMs));
    std::printf("nav_ratio_vs_detour_every_frame_requests: %.3f\n", Median(naiveRatios));
    std::printf("nav_ratio_vs_detour: %.3f\n", Median(ratios));
    std::printf("navmesh_build_ms: %.1f\n", Median(g_buildMs));
    std::printf("navmesh_build_cpu_ms: %.1f\n", Median(buildCpuMs));
    return 0;
}
