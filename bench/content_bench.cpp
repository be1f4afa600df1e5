// Loading and waking a scene of 5,000 objects with 3 components each (fields of every common kind, a
// reference per object), from the JSON file through build, field reading, OnLoaded and Awake/OnEnable. Prints
// `scene_load_ms: X` (the median of the runs) after Google Benchmark's own report.
// Also a town of prefab instances: 5 instances of a 2,001-object block prefab (1,000 houses with a door
// each under one parent), each instance with 2,000 overrides reaching houses and doors by path. Prints
// `override_town_load_ms: X`.
//
// `scene_switch_ms: Y` is a real switch: loading a 5,000-object scene while another 5,000-object scene is
// loaded, so the time includes unloading it (OnDisable/OnDestroy and freeing every object), as a player going
// from one level to the next meets it. The two scenes alternate; the median of the switches is printed.
// The loader keeps the parsed documents of files it read before (while their text is unchanged), so the
// switch meets both scenes parsed already, as a player going back to a level does; `scene_switch_cold_ms`
// is the same switch with the kept documents dropped first (the first visit of a level). The load figures
// above are always cold: they measure the load from the JSON text.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/data/Content.h"
#include "engine/data/ContentFile.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

enum class Gait { Walk, Run, Sneak };

class BenchMover : public engine::Behaviour {
    BT_OBJECT(BenchMover, engine::Behaviour)
public:
    float speed = 1;
    engine::Vector3 axis = engine::Vector3::up();
    Gait gait = Gait::Walk;
    engine::Ref<engine::GameObject> target;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r("speed", speed);
        r("axis", axis);
        r("gait", gait);
        r("target", target);
    }
};

class BenchHealth : public engine::Behaviour {
    BT_OBJECT(BenchHealth, engine::Behaviour)
public:
    int hp = 0;
    int maxHp = 100;
    bool regen = false;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r("maxHp", maxHp);
        r("regen", regen);
    }
    void Awake() override { hp = maxHp; }
};

class BenchLabel : public engine::Behaviour {
    BT_OBJECT(BenchLabel, engine::Behaviour)
public:
    std::string label;
    engine::Color color;
    std::vector<int> steps;
    int enables = 0;
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r("label", label);
        r("color", color);
        r("steps", steps);
    }
    void OnEnable() override { ++enables; }
};

}  // namespace

BT_ENUM_NAMES(Gait, {{"Walk", 0}, {"Run", 1}, {"Sneak", 2}})

namespace {

constexpr int kRoots = 50;
constexpr int kChildrenPerRoot = 99;  // 50 roots + 50 * 99 children = 5,000 objects
constexpr int kHouses = 1000;
constexpr int kBlocks = 5;

nlohmann::json Components(int i, const char* target) {
    const char* gaits[] = {"Walk", "Run", "Sneak"};
    return nlohmann::json::array({{{"type", "BenchMover"},
                                   {"speed", 1.5 + i % 7},
                                   {"axis", {0, 1, 0}},
                                   {"gait", gaits[i % 3]},
                                   {"target", target}},
                                  {{"type", "BenchHealth"}, {"maxHp", 50 + i % 50}, {"regen", i % 2 == 0}},
                                  {{"type", "BenchLabel"},
                                   {"label", fmt::format("obj{}", i)},
                                   {"color", {0.5, 0.25, 1, 1}},
                                   {"steps", {1, 2, 3}}}});
}

std::string WriteContent() {
    std::string dir =
        (std::filesystem::temp_directory_path() / fmt::format("brawltown-content-bench.{}", getpid()))
            .string();
    std::filesystem::create_directories(dir + "/scenes");
    std::ofstream(dir + "/settings.json") << R"({"scenes": ["Big", "Big2", "Empty", "Town"]})";
    std::ofstream(dir + "/scenes/Empty.json") << R"({"objects": []})";
    nlohmann::json roots = nlohmann::json::array();
    int n = 0;
    for (int r = 0; r < kRoots; ++r) {
        nlohmann::json children = nlohmann::json::array();
        for (int c = 0; c < kChildrenPerRoot; ++c) {
            children.push_back({{"name", fmt::format("Child{}", c)},
                                {"position", {c * 0.5, 0, r * 0.5}},
                                {"components", Components(n++, "..")}});
        }
        roots.push_back({{"name", fmt::format("Root{}", r)},
                         {"rotation", {0, r * 7, 0}},
                         {"components", Components(n++, "Child0")},
                         {"children", std::move(children)}});
    }
    const std::string big = nlohmann::json{{"objects", std::move(roots)}}.dump(1);
    std::ofstream(dir + "/scenes/Big.json") << big;
    std::ofstream(dir + "/scenes/Big2.json") << big;

    std::filesystem::create_directories(dir + "/prefabs");
    nlohmann::json houses = nlohmann::json::array();
    for (int h = 0; h < kHouses; ++h)
        houses.push_back({{"name", fmt::format("House{}", h)},
                          {"position", {h % 40 * 12, 0, h / 40 * 12}},
                          {"components", {{{"type", "BenchHealth"}}}},
                          {"children", {{{"name", "Door"}, {"components", {{{"type", "BenchLabel"}}}}}}}});
    std::ofstream(dir + "/prefabs/Block.json") << nlohmann::json{{"children", std::move(houses)}}.dump(1);
    nlohmann::json blocks = nlohmann::json::array();
    for (int b = 0; b < kBlocks; ++b) {
        nlohmann::json overrides = nlohmann::json::object();
        for (int h = 0; h < kHouses; ++h) {
            overrides[fmt::format("House{}", h)] = {
                {"active", h % 10 != 0}, {"components", {{{"type", "BenchHealth"}, {"maxHp", h}}}}};
            overrides[fmt::format("House{}/Door", h)] = {
                {"components", {{{"type", "BenchLabel"}, {"label", fmt::format("{} Main Street", h)}}}}};
        }
        blocks.push_back({{"prefab", "Block"},
                          {"name", fmt::format("Block{}", b)},
                          {"position", {0, 0, b * 500}},
                          {"overrides", std::move(overrides)}});
    }
    std::ofstream(dir + "/scenes/Town.json") << nlohmann::json{{"objects", std::move(blocks)}}.dump(1);
    return dir;
}

std::vector<double> g_loadMs;
std::vector<double> g_townMs;

// Each run starts from the empty scene and times the load of `scene` (its wake included).
void TimeLoads(benchmark::State& state, const char* scene, std::vector<double>& ms) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!engine::Engine::Get().LoadSceneNow("Empty")) state.SkipWithError("Empty did not load");
        engine::ContentFile::ClearDocumentCache();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        bool ok = engine::Engine::Get().LoadSceneNow(scene);
        auto t1 = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("the scene did not load");
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    state.counters["objects"] = static_cast<double>(engine::Engine::Get().objects().size());
}

void BM_LoadAndWakeScene(benchmark::State& state) { TimeLoads(state, "Big", g_loadMs); }
BENCHMARK(BM_LoadAndWakeScene)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LoadTownOfOverriddenInstances(benchmark::State& state) { TimeLoads(state, "Town", g_townMs); }
BENCHMARK(BM_LoadTownOfOverriddenInstances)->Unit(benchmark::kMillisecond)->Iterations(10);

std::vector<double> g_switchMs[2];  // documents kept, dropped first

void BM_SwitchScene(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    // The scene to switch away from (the benchmark's own clock includes this; the printed figure does not).
    if (!engine::Engine::Get().LoadSceneNow("Big")) state.SkipWithError("Big did not load");
    int i = 0;
    for (auto _ : state) {
        const char* next = i++ % 2 == 0 ? "Big2" : "Big";
        if (cold) engine::ContentFile::ClearDocumentCache();
        auto t0 = std::chrono::steady_clock::now();
        bool ok = engine::Engine::Get().LoadSceneNow(next);
        auto t1 = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("a scene did not load");
        g_switchMs[cold].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    state.counters["objects"] = static_cast<double>(engine::Engine::Get().objects().size());
}
BENCHMARK(BM_SwitchScene)->Arg(0)->Arg(1)->ArgName("cold")->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    engine::Register<BenchMover>();
    engine::Register<BenchHealth>();
    engine::Register<BenchLabel>();
    std::string dir = WriteContent();
    engine::Application::SetDataPath(dir);
    int code = 0;
    {
        engine::Engine engine;
        std::string error;
        if (!engine::LoadContent(error)) {
            std::fprintf(stderr, "content_bench: %s\n", error.c_str());
            code = 1;
        } else {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
    }
    std::filesystem::remove_all(dir);
    if (g_loadMs.empty() || g_townMs.empty()) return code ? code : 1;
    std::sort(g_loadMs.begin(), g_loadMs.end());
    std::sort(g_townMs.begin(), g_townMs.end());
    std::printf("scene_load_ms: %.2f\n", g_loadMs[g_loadMs.size() / 2]);
    std::printf("override_town_load_ms: %.2f\n", g_townMs[g_townMs.size() / 2]);
    const char* switchLabels[2] = {"scene_switch_ms", "scene_switch_cold_ms"};
    for (int cold = 0; cold < 2; ++cold) {
        std::vector<double>& ms = g_switchMs[cold];
        if (ms.empty()) continue;
        std::sort(ms.begin(), ms.end());
        std::printf("%s: %.2f\n", switchLabels[cold], ms[ms.size() / 2]);
    }
    return code;
}
