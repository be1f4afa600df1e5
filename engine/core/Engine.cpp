#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

Engine* g_engine = nullptr;

}  // namespace

Engine::Engine(EngineConfig config) : config_(config), scenes_(std::make_unique<SceneState>()) {
    if (g_engine) Debug::LogError("a second Engine was created; the newest one is current");
    g_engine = this;
    scenes_->active = Scene{"", -1, scenes_->nextHandle++};
    Application::ResetQuit();
}

Engine::~Engine() {
    ForEachSubsystem(&Subsystem::OnShutdown);
    // Tear down the objects first (their OnDestroy may still talk to subsystems), then the subsystems.
    for (size_t i = objects_.size(); i-- > 0;)
        if (objects_[i] && !objects_[i]->transform().parent()) DestroyObjectNow(*objects_[i]);
    for (auto& r : routines_)
        if (r && r->handle) r->handle.destroy();
    routines_.clear();
    objects_.clear();
    components_.clear();
    subsystems_.clear();
    states_.clear();
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() {
    if (!g_engine) {
        std::fprintf(stderr, "fatal: engine used before it was created\n");
        std::abort();
    }
    return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

size_t Engine::NextStateSlot() {
    static size_t next = 0;
    return next++;
}

void Engine::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> s) {
    Subsystem* raw = s.get();
    auto pos = std::upper_bound(subsystems_.begin(), subsystems_.end(), raw->order(),
                                [](int o, const std::unique_ptr<Subsystem>& x) { return o < x->order(); });
    subsystems_.insert(pos, std::move(s));
    subsystemIndex_[type] = raw;
    // Modules make their subsystem on first use, which can happen inside another subsystem's callback (the UI's
    // input poll reading Input for the first time). Phases walk an immutable list that is replaced, never
    // changed, when one is added: a walk in progress keeps its own list, and a subsystem made during a walk
    // joins from the next one. Steady-state frames copy only the shared pointer.
    auto list = std::make_shared<std::vector<Subsystem*>>();
    for (auto& x : subsystems_) list->push_back(x.get());
    walk_ = std::move(list);
}

void Engine::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        if (!c->enabledCalled_) {
            // Disabled (or deactivated) before its Start: it starts when next enabled.
            continue;
        }
        c->started_ = true;
        c->Start();
        if (r) RefreshLive(*c);
    }
}

void Engine::Frame(float unscaledDt) {
    Clock& k = clock;
    k.frameCount++;
    k.unscaledDeltaTime = unscaledDt;
    k.unscaledTime += unscaledDt;
    k.deltaTime = std::min(unscaledDt, k.maximumDeltaTime) * k.timeScale;
    k.time += k.deltaTime;

    ForEachSubsystem(&Subsystem::PollInput);
    RunPendingStarts();

    k.fixedAccumulator += k.deltaTime;
    while (k.timeScale > 0 && k.fixedAccumulator >= k.fixedDeltaTime - 1e-6) {
        k.fixedAccumulator -= k.fixedDeltaTime;
        k.fixedTime += k.fixedDeltaTime;
        k.inFixedStep = true;
        for (size_t i = 0, n = phaseLists_[0].size(); i < n; ++i) {
            Component* c = phaseLists_[0][i];
            if (c && c->live_) c->FixedUpdate();
        }
        ForEachSubsystem(&Subsystem::FixedStep, k.fixedDeltaTime);
        k.inFixedStep = false;
    }

    RunPendingStarts();
    for (size_t i = 0, n = phaseLists_[1].size(); i < n; ++i) {
        Component* c = phaseLists_[1][i];
        if (c && c->live_) c->Update();
    }
    if (k.timeScale > 0) RunInvokes();
    RunRoutines(false);
    ForEachSubsystem(&Subsystem::Simulate, k.deltaTime);
    ForEachSubsystem(&Subsystem::Animate, k.deltaTime);
    for (size_t i = 0, n = phaseLists_[2].size(); i < n; ++i) {
        Component* c = phaseLists_[2][i];
        if (c && c->live_) c->LateUpdate();
    }
    ForEachSubsystem(&Subsystem::LateStep, k.deltaTime);
    ForEachSubsystem(&Subsystem::Render);

    RunRoutines(true);
    ProcessDestroys();
    Compact();
    TickAsyncLoads();
    if (!scenes_->pendingLoad.empty()) {
        std::string name = std::move(scenes_->pendingLoad);
        scenes_->pendingLoad.clear();
        PerformSceneLoad(name);
    }
    ForEachSubsystem(&Subsystem::EndFrame);
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !Application::quitRequested(); ++i) Frame(dt);
}

void Engine::RunSeconds(float seconds, float dt) {
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    RunFrames(frames, dt);
}

}  // namespace engine
