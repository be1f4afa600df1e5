// Cost of the engine's per-frame dispatch: Update calls over 10,000 behaviours, and due invokes with 10,000
// pending. Prints `update_ns_per_component` and `invoke_ns_per_call` at the end.
//
// `update_ns_per_component` is the whole frame's wall time divided by the Update calls it made: the
// behaviours have only an Update, so phases they take no part in (FixedUpdate, LateUpdate) cost them nothing
// and are not counted as calls.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace engine;

namespace {

struct Spinner : Behaviour {
    int n = 0;
    void Update() override { ++n; }
};

class Pinger : public Behaviour {
    BT_OBJECT(Pinger, Behaviour)
public:
    int hits = 0;
    void Ping() { ++hits; }
    static void RegisterMethods(MethodTable& m) { m.Add("Ping", &Pinger::Ping); }
};

void BM_UpdateDispatch(benchmark::State& state) {
    Engine e;
    for (int i = 0; i < 10000; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    e.Frame(1.0f / 60);  // Start everything
    for (auto _ : state) e.Frame(1.0f / 60);
    state.counters["behaviours"] = 10000;
}

void BM_DueInvokes(benchmark::State& state) {
    Engine e;
    Register<Pinger>();
    std::vector<Pinger*> ps;
    for (int i = 0; i < 10000; ++i) ps.push_back(GameObject::Create("P")->AddComponent<Pinger>());
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* p : ps) p->Invoke("Ping", 0.0f);
        state.ResumeTiming();
        e.Frame(1.0f / 60);
    }
}

double MeasureUpdateNs() {
    Engine e;
    std::vector<Spinner*> s;
    for (int i = 0; i < 10000; ++i) s.push_back(GameObject::Create("S")->AddComponent<Spinner>());
    e.Frame(1.0f / 60);
    long before = 0;
    for (Spinner* p : s) before += p->n;
    const int frames = 300;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) e.Frame(1.0f / 60);
    auto t1 = std::chrono::steady_clock::now();
    double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
    long calls = -before;
    for (Spinner* p : s) calls += p->n;
    return calls > 0 ? ns / static_cast<double>(calls) : 0.0;
}

double MeasureInvokeNs() {
    Engine e;
    Register<Pinger>();
    std::vector<Pinger*> ps;
    for (int i = 0; i < 10000; ++i) ps.push_back(GameObject::Create("P")->AddComponent<Pinger>());
    // 10,000 pending invokes due over 100 frames: each frame pays for about 100 due calls.
    for (size_t i = 0; i < ps.size(); ++i) ps[i]->Invoke("Ping", static_cast<float>(i % 100) / 60.0f);
    // The same frames again with nothing pending give the baseline to subtract.
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < 101; ++f) e.Frame(1.0f / 60);
    auto t1 = std::chrono::steady_clock::now();
    auto t2 = std::chrono::steady_clock::now();
    for (int f = 0; f < 101; ++f) e.Frame(1.0f / 60);
    auto t3 = std::chrono::steady_clock::now();
    long hits = 0;
    for (auto* p : ps) hits += p->hits;
    double withInvokes = std::chrono::duration<double, std::nano>(t1 - t0).count();
    double without = std::chrono::duration<double, std::nano>(t3 - t2).count();
    return (withInvokes - without) / static_cast<double>(hits);
}

}  // namespace

BENCHMARK(BM_UpdateDispatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DueInvokes)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double u = 1e9, v = 1e9;
    for (int i = 0; i < 5; ++i) {  // best of five: the least disturbed run
        u = std::min(u, MeasureUpdateNs());
        v = std::min(v, MeasureInvokeNs());
    }
    std::printf("update_ns_per_component: %.2f\n", u);
    std::printf("invoke_ns_per_call: %.2f\n", v);
    return 0;
}
