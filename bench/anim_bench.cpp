// Cost of the Animate phase: 200 animators running the walker test controller (a 2D blend state with root motion
// and a footstep event, punches on a trigger, an any-state death) for 600 frames, with the parameters a walker
// sets every step. Prints `animator_us_per_frame` (the Animate phase alone, best of five runs) at the end.
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kAnimators = 200;
constexpr int kFrames = 600;
constexpr float kDt = 1.0f / 60.0f;

// Receives the controller's events, as the game's character scripts do.
class StepCounter : public Behaviour {
    BT_OBJECT(StepCounter, Behaviour)
public:
    int steps = 0, hits = 0;
    void FootStep() { ++steps; }
    void Hit(std::string) { ++hits; }
    static void RegisterMethods(MethodTable& m) {
        m.Add("FootStep", &StepCounter::FootStep);
        m.Add("Hit", &StepCounter::Hit);
    }
};

struct Crowd {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AnimatorController> controller;
    std::vector<Animator*> animators;
    AnimatorSystem* system = nullptr;
    int frame = 0;

    Crowd() {
        engine = std::make_unique<Engine>();
        RegisterAnimModule();
        std::vector<ContentProblem> problems;
        controller = AnimatorController::FromFile(std::string(BT_SOURCE_DIR) + "/content/animators/TestWalker.json",
                                                  "TestWalker", problems);
        if (!controller) {
            std::fprintf(stderr, "anim_bench: %s\n", DescribeAll(problems).c_str());
            std::exit(1);
        }
        for (int i = 0; i < kAnimators; ++i) {
            GameObject* go = GameObject::Create("Walker");
            go->transform().SetPosition({static_cast<float>(i % 20) * 2, 0, static_cast<float>(i / 20) * 2});
            go->AddComponent<StepCounter>();
            Animator* a = go->AddComponent<Animator>();
            a->SetRuntimeAnimatorController(controller.get());
            a->applyRootMotion = true;
            animators.push_back(a);
        }
        system = engine->GetSubsystem<AnimatorSystem>();
    }

    // What the game's scripts do between two Animate phases: damped steering, now and then a punch.
    void Steer() {
        ++frame;
        for (int i = 0; i < kAnimators; ++i) {
            Animator* a = animators[static_cast<size_t>(i)];
            float phase = static_cast<float>((frame + i * 7) % 240) / 240.0f;
            a->SetFloat("Forward", phase < 0.5f ? 1.0f : 0.4f, 0.1f, kDt);
            a->SetFloat("Turn", phase < 0.25f ? 0.5f : -0.2f, 0.1f, kDt);
            if ((frame + i) % 90 == 0) a->SetTrigger("Attack");
        }
    }
};

double MeasureAnimateUs() {
    Crowd crowd;
    double us = 0;
    for (int f = 0; f < kFrames; ++f) {
        crowd.Steer();
        auto t0 = std::chrono::steady_clock::now();
        crowd.system->Animate(kDt);
        auto t1 = std::chrono::steady_clock::now();
        us += std::chrono::duration<double, std::micro>(t1 - t0).count();
    }
    return us / kFrames;
}

void BM_Animate200(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        state.PauseTiming();
        crowd.Steer();
        state.ResumeTiming();
        crowd.system->Animate(kDt);
    }
    state.counters["animators"] = kAnimators;
}

}  // namespace

BENCHMARK(BM_Animate200)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double best = 1e12;
    for (int i = 0; i < 5; ++i) best = std::min(best, MeasureAnimateUs());  // the least disturbed run
    std::printf("animator_us_per_frame: %.2f\n", best);
    return 0;
}
