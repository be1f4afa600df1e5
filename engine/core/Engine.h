// Engine: the one context behind GameObject, Time, SceneManager, invokes and routines. Application (or a test
// fixture) owns it; constructing one makes it current, destroying it tears every object down.
//
// One frame, in order:
//   1. input poll (Subsystem::PollInput)
//   2. fixed steps of fixedDeltaTime scaled time: FixedUpdate of all, then Subsystem::FixedStep (physics step
//      and its trigger/collision callbacks)
//   3. pending Starts, then Update
//   4. due invokes, then routines
//   5. Subsystem::Simulate (navigation), Subsystem::Animate (animators and OnAnimatorMove)
//   6. LateUpdate
//   7. Subsystem::LateStep (tweens)
//   8. Subsystem::Render
//   9. end of frame: WaitForEndOfFrame routines, deferred destroys, a pending scene load, Subsystem::EndFrame
// Update order within a phase is creation order (scene file order, depth first).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// A module's per-engine part (physics world, navigation crowd, animators, renderer, ...). Created on demand with
// Engine::GetOrAddSubsystem<T>() and called in ascending `order()` within each phase.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual int order() const { return 0; }
    virtual void PollInput() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Simulate(float /*dt*/) {}
    virtual void Animate(float /*dt*/) {}
    virtual void LateStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // After `go` got a new parent (SetParent; its world pose is already updated), before the move's activation
    // changes run. Lets a module re-resolve what it looks up through the parent chain (a collider's rigidbody).
    virtual void OnReparented(GameObject& /*go*/) {}
    // Before the old scene's objects are destroyed / after the new scene woke.
    virtual void OnSceneUnloading() {}
    virtual void OnSceneLoaded() {}
    // Before the engine tears down (objects still exist).
    virtual void OnShutdown() {}
};

struct EngineConfig {
    bool headless = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();
    const EngineConfig& config() const { return config_; }

    template <class T>
    T& GetOrAddSubsystem() {
        auto it = subsystemIndex_.find(typeid(T));
        if (it != subsystemIndex_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>();
        T& ref = *s;
        AddSubsystem(typeid(T), std::move(s));
        return ref;
    }
    template <class T>
    T* GetSubsystem() const {
        auto it = subsystemIndex_.find(typeid(T));
        return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // The running game's shared state of type T: what a class would otherwise keep in statics (a game's
    // counters, its "current instance" handles, the preference store). Made with T's defaults on first use and
    // destroyed with this engine, after its objects, so every Engine (every test) starts from fresh state and
    // nothing needs resetting by hand. A read is one vector index: fine for values polled every frame.
    template <class T>
    T& State() {
        const size_t slot = StateSlot<T>();
        if (slot >= states_.size()) states_.resize(slot + 1);
        if (!states_[slot]) states_[slot] = std::make_unique<StateBox<T>>();
        return static_cast<StateBox<T>&>(*states_[slot]).value;
    }

    // Runs one frame of `unscaledDt` real seconds.
    void Frame(float unscaledDt);
    void RunFrames(int frames, float dt = 1.0f / 60.0f);
    void RunSeconds(float seconds, float dt = 1.0f / 60.0f);

    // Builds and wakes a scene now (tests and start-up); false when it is unknown or fails to build.
    bool LoadSceneNow(const std::string& name);

    // --- used by the core's own classes ---
    GameObject* CreateObject(std::string name, Transform* parent, bool asTemplate);
    Component* AttachComponent(GameObject& go, std::unique_ptr<Component> c);
    void SetActive(GameObject& go, bool on);
    void SetEnabled(Component& c, bool on);
    void Destroy(Object* obj, float delay);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* go);
    // `runOnLoaded` false leaves OnLoaded to the caller: the content loader copies a prefab, then sets the
    // instance's overrides, and only then runs OnLoaded once.
    GameObject* Instantiate(const GameObject& original, Transform* parent, const Vector3* pos, const Quaternion* rot,
                            bool runOnLoaded = true);
    void Reparented(GameObject& go);

    void Invoke(Component& c, std::string_view method, float delay, float period);
    void CancelInvoke(Component& c, std::string_view method, bool all);
    bool IsInvoking(const Component& c, std::string_view method, bool any) const;
    RoutineHandle StartCoroutine(Component& c, Routine r);
    void StopCoroutine(Component& c, RoutineHandle h);
    void StopAllCoroutines(Component& c);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Changes whenever a component is attached to or removed from any object, so a module can cache what it
    // found on objects (e.g. which ones have script callbacks) until the next change.
    uint64_t componentVersion() const { return componentVersion_; }
    // Likewise whenever any object's layer is set.
    uint64_t layerVersion() const { return layerVersion_; }
    const std::vector<Component*>& components() const { return components_; }
    bool building() const { return suppressWake_ > 0; }

    // Scene management.
    struct SceneState;
    SceneState& scenes() { return *scenes_; }

    // Time state (read by Time).
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        float fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
        double fixedAccumulator = 0;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    Clock clock;

private:
    struct InvokeEntry;
    struct RoutineEntry;

    void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> s);
    void WakeTree(GameObject& go);
    void WakeComponent(Component& c);
    void DeactivateTree(GameObject& go);
    void RefreshLive(Component& c);
    void RunPendingStarts();
    void RunInvokes();
    void RunRoutines(bool endOfFrame);
    bool ResumeRoutine(size_t index);
    void KillRoutine(RoutineEntry& e);
    void ProcessDestroys();
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void ReleaseComponent(Component& c);
    void Compact();
    void PerformSceneLoad(const std::string& name);
    bool BuildAndActivate(const std::string& name);
    void TickAsyncLoads();

    struct StateBase {
        virtual ~StateBase() = default;
    };
    template <class T>
    struct StateBox final : StateBase {
        T value{};
    };
    static size_t NextStateSlot();
    template <class T>
    static size_t StateSlot() {
        static const size_t slot = NextStateSlot();
        return slot;
    }

    EngineConfig config_;
    std::vector<std::unique_ptr<StateBase>> states_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::shared_ptr<const std::vector<Subsystem*>> walk_ = std::make_shared<const std::vector<Subsystem*>>();
    // Calls `fn(args...)` on every subsystem in phase order. The walk holds its own copy of the list, so it
    // stays valid while a subsystem adds another (which joins from the next walk). The copy is a local of its
    // own statement on purpose: GCC 12 (debug builds) destroys a range-for init-statement variable before the
    // loop runs, which once left `for (auto w = walk_; Subsystem* s : *w)` iterating a freed list.
    template <class... P, class... A>
    void ForEachSubsystem(void (Subsystem::*fn)(P...), A&&... args) {
        const auto walk = walk_;
        for (Subsystem* s : *walk) (s->*fn)(args...);
    }
    std::unordered_map<std::type_index, Subsystem*> subsystemIndex_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // Per-phase dispatch lists (FixedUpdate, Update, LateUpdate) in creation order: only components whose class
    // overrides the phase. Removed components leave a null until the end-of-frame compaction.
    std::vector<Component*> phaseLists_[3];
    std::vector<Ref<Component>> pendingStart_;
    bool needsCompact_ = false;
    int suppressWake_ = 0;
    uint64_t nextObjectId_ = 1;
    uint64_t componentVersion_ = 0;
    uint64_t layerVersion_ = 0;

    std::vector<InvokeEntry> invokes_;       // slab
    std::vector<uint32_t> freeInvokes_;
    struct HeapItem {
        double due;
        uint64_t seq;
        uint32_t slot;
    };
    std::vector<HeapItem> invokeHeap_;
    std::vector<HeapItem> invokeIncoming_;
    bool runningInvokes_ = false;
    uint64_t invokeSeq_ = 0;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;

    std::vector<Ref<Object>> destroyQueue_;
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    std::unique_ptr<SceneState> scenes_;
    friend class Object;
    friend class GameObject;
    friend class SceneManager;
};

}  // namespace engine
