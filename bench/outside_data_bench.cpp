// Outside files with very long lists must load in about linear time: an object of 80,000 keys (the duplicate-key
// pass of the content reader) and a settings file of 40,000 tags (the tag look-up). Each case runs at two sizes;
// a ratio near 2 between them is linear, near 4 quadratic.
#include "engine/data/ContentSettings.h"
#include "engine/data/JsonDocument.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string ManyKeys(int n) {
    std::string text = "{";
    for (int i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

std::string ManyTags(int n) {
    std::string text = "{\"tags\": [";
    for (int i = 0; i < n; ++i) text += (i ? ",\"t" : "\"t") + std::to_string(i) + "\"";
    return text + "]}";
}

void BM_ObjectWithManyKeys(benchmark::State& state) {
    std::string text = ManyKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::JsonDocument doc;
        std::vector<engine::ContentProblem> problems;
        benchmark::DoNotOptimize(doc.Parse(text, "keys.json", problems));
    }
}
BENCHMARK(BM_ObjectWithManyKeys)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_SettingsWithManyTags(benchmark::State& state) {
    std::string text = ManyTags(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<engine::ContentProblem> problems;
        benchmark::DoNotOptimize(engine::ContentSettings::Parse(text, "settings.json", problems));
    }
}
BENCHMARK(BM_SettingsWithManyTags)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
