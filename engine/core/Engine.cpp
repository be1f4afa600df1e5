#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

Engine* g_engine = nullptr;

using SteadyClock = std::chrono::steady_clock;
SteadyClock::time_point g_startup = SteadyClock::now();

constexpr int kDontDestroyHandle = -1;

}  // namespace

struct Engine::InvokeEntry {
    Ref<Component> target;
    // The target's address, for a quick look-up by component (a match is confirmed through `target`, as the
    // address may belong to a newer component once the target is gone).
    const Component* owner = nullptr;
    // Calls of one name on one component resolve to one Method, so the Method also identifies the name: a
    // schedule stores no string (the game queues a call by name every frame).
    const Method* method = nullptr;
    float period = -1;  // < 0: once
    bool used = false;
    bool cancelled = false;
};

struct Engine::RoutineEntry {
    Routine::Handle handle;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    uint64_t id = 0;
    int suspendFrame = 0;
    bool running = false;
    bool killed = false;
};

struct Engine::SceneState {
    std::map<std::string, std::function<void()>, std::less<>> builders;
    std::vector<std::string> buildList;
    std::map<std::string, std::string, std::less<>> aliases;
    std::function<SceneBuilder(const std::string&)> provider;
    Event<Scene, LoadSceneMode> loaded;
    Event<Scene> unloaded;
    Scene active;
    int nextHandle = 1;
    int buildingHandle = 0;
    std::string pendingLoad;
    std::vector<std::shared_ptr<AsyncOperation>> asyncOps;
};

namespace detail {
double ScaledTimeNow() { return Engine::Get().clock.time; }
double RealtimeNow() { return std::chrono::duration<double>(SteadyClock::now() - g_startup).count(); }
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Debug::LogError("routine stopped by an unknown exception");
    }
}

// ----------------------------------------------------------------------------------------------------------------

Engine::Engine(EngineConfig config) : config_(config), scenes_(std::make_unique<SceneState>()) {
    if (g_engine) Debug::LogError("a second Engine was created; the newest one is current");
    g_engine = this;
    scenes_->active = Scene{"", -1, scenes_->nextHandle++};
    Application::ResetQuit();
}

Engine::~Engine() {
    {
        const auto walk = Walk();  // held for the whole loop (see Walk())
        for (Subsystem* s : *walk) s->OnShutdown();
    }
    // Tear down the objects first (their OnDestroy may still talk to subsystems), then the subsystems.
    for (size_t i = objects_.size(); i-- > 0;)
        if (objects_[i] && !objects_[i]->transform().parent()) DestroyObjectNow(*objects_[i]);
    for (auto& r : routines_)
        if (r && r->handle) r->handle.destroy();
    routines_.clear();
    objects_.clear();
    components_.clear();
    subsystems_.clear();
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

// ---------------------------------------------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, Transform* parent, bool asTemplate) {
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name_ = std::move(name);
    raw->objectIndex_ = objects_.size();
    raw->template_ = asTemplate || (parent && parent->gameObject().template_);
    // Templates belong to no scene: a loaded prefab outlives the scene that first used it (and a scene whose
    // build failed, which removes its own objects).
    raw->sceneHandle_ = raw->template_ ? kDontDestroyHandle
                        : parent       ? parent->gameObject().sceneHandle_
                                       : (scenes_->buildingHandle ? scenes_->buildingHandle : scenes_->active.handle);
    objects_.push_back(std::move(go));
    auto t = std::make_unique<Transform>();
    t->gameObject_ = raw;
    t->awoken_ = true;
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    raw->activeInHierarchy_ = raw->activeInHierarchy_ && !raw->template_;
    return raw;
}

Component* Engine::AttachComponent(GameObject& go, std::unique_ptr<Component> c) {
    if (dynamic_cast<Transform*>(c.get())) {
        Debug::LogWarning("'{}' already has a Transform", go.name());
        return nullptr;
    }
    Component* raw = c.get();
    raw->gameObject_ = &go;
    go.components_.push_back(std::move(c));
    ++componentVersion_;
    if (!go.template_) {
        for (int ph = 0; ph < 3; ++ph)
            if (raw->updatePhases_ & (1u << ph)) {
                raw->phaseSlot_[ph] = phaseLists_[ph].size();
                phaseLists_[ph].push_back(raw);
            }
        raw->listIndex_ = components_.size();
        raw->inUpdateList_ = true;
        components_.push_back(raw);
    }
    if (!go.template_ && go.activeInHierarchy_ && suppressWake_ == 0) WakeComponent(*raw);
    return raw;
}

void Engine::WakeComponent(Component& c) {
    if (c.gameObject_->template_ || &c == c.gameObject_->transform_) return;
    Ref<Component> alive(&c);
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!alive || !c.gameObject_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!alive) return;
        if (!c.started_) pendingStart_.push_back(alive);
        RefreshLive(c);
    }
}

void Engine::WakeTree(GameObject& root) {
    if (root.template_ || !root.activeInHierarchy_) return;
    Ref<GameObject> alive(&root);
    for (size_t i = 0; i < root.components_.size() && alive && root.activeInHierarchy_; ++i)
        WakeComponent(*root.components_[i]);
    for (size_t i = 0; alive && root.activeInHierarchy_ && i < root.transform_->children_.size(); ++i)
        WakeTree(root.transform_->children_[i]->gameObject());
}

void Engine::RefreshLive(Component& c) { c.live_ = c.started_ && c.enabledCalled_; }

void Engine::DeactivateTree(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            RefreshLive(c);
            c.OnDisable();
        }
        if (c.routineCount_ > 0) StopAllCoroutines(c);
    }
    for (size_t i = 0; i < go.transform_->children_.size(); ++i) {
        GameObject& ch = go.transform_->children_[i]->gameObject();
        if (ch.activeSelf_) DeactivateTree(ch);
    }
}

void Engine::SetActive(GameObject& go, bool on) {
    if (go.activeSelf_ == on) return;
    bool wasActive = go.activeInHierarchy_;
    go.activeSelf_ = on;
    Transform* p = go.transform_->parent_;
    go.UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : !go.template_);
    if (go.template_ || suppressWake_ > 0) return;
    if (wasActive && !go.activeInHierarchy_) DeactivateTree(go);
    if (!wasActive && go.activeInHierarchy_) WakeTree(go);
}

void Engine::Reparented(GameObject& go) {
    if (go.template_) return;
    {
        const auto walk = Walk();  // held for the whole loop (see Walk())
        for (Subsystem* s : *walk) s->OnReparented(go);
    }
    bool was = go.activeInHierarchy_;
    Transform* p = go.transform_->parent_;
    go.UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
    if (suppressWake_ > 0) return;
    if (was && !go.activeInHierarchy_) DeactivateTree(go);
    if (!was && go.activeInHierarchy_) WakeTree(go);
}

void Engine::SetEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    if (c.gameObject_->template_ || suppressWake_ > 0 || !c.awoken_) {
        if (on && c.gameObject_->activeInHierarchy_ && suppressWake_ == 0 && !c.gameObject_->template_)
            WakeComponent(c);
        return;
    }
    if (on && c.gameObject_->activeInHierarchy_ && !c.enabledCalled_) {
        WakeComponent(c);
    } else if (!on && c.enabledCalled_) {
        c.enabledCalled_ = false;
        RefreshLive(c);
        c.OnDisable();
    }
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject& root = go->transform().root().gameObject();
    if (&root != go) Debug::LogWarning("DontDestroyOnLoad only works for root objects; '{}' kept with its root", go->name());
    root.ForEachInTree([](GameObject& g) { g.sceneHandle_ = kDontDestroyHandle; });
}

// ---------------------------------------------------------------------------------------------------- destroy

void Engine::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogWarning("a Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(obj), clock.time + delay});
        return;
    }
    obj->destroyPending_ = true;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        go->ForEachInTree([](GameObject& g) { g.destroyPending_ = true; });
    destroyQueue_.push_back(Ref<Object>(obj));
}

void Engine::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogWarning("a Transform cannot be destroyed; destroy its GameObject instead");
            return;
        }
        DestroyComponentNow(*c);
    }
}

void Engine::ReleaseComponent(Component& c) {
    ++componentVersion_;
    for (int ph = 0; ph < 3; ++ph) {
        auto& list = phaseLists_[ph];
        if (c.phaseSlot_[ph] < list.size() && list[c.phaseSlot_[ph]] == &c) list[c.phaseSlot_[ph]] = nullptr;
        c.phaseSlot_[ph] = SIZE_MAX;
    }
    if (c.inUpdateList_ && c.listIndex_ < components_.size() && components_[c.listIndex_] == &c) {
        components_[c.listIndex_] = nullptr;
        needsCompact_ = true;
    }
    c.inUpdateList_ = false;
    if (c.routineCount_ > 0) StopAllCoroutines(c);
    c.Invalidate();
}

void Engine::DestroyComponentNow(Component& c) {
    Ref<Component> alive(&c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        RefreshLive(c);
        c.OnDisable();
    }
    if (alive && c.awoken_) c.OnDestroy();
    if (!alive) return;
    ReleaseComponent(c);
    GameObject& go = *c.gameObject_;
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != go.components_.end()) go.components_.erase(it);  // deletes c
}

void Engine::DestroyObjectNow(GameObject& root) {
    Ref<GameObject> alive(&root);
    if (root.activeInHierarchy_ && !root.template_) DeactivateTree(root);
    if (!alive) return;
    root.ForEachInTree([](GameObject& g) {
        for (size_t i = 0; i < g.components_.size(); ++i)
            if (g.components_[i]->awoken_ && !dynamic_cast<Transform*>(g.components_[i].get()))
                g.components_[i]->OnDestroy();
    });
    if (!alive) return;
    root.transform_->DetachFromParent();
    // Collect the tree bottom-up, then free it.
    std::vector<GameObject*> tree;
    root.ForEachInTree([&](GameObject& g) { tree.push_back(&g); });
    for (GameObject* g : tree) {
        for (auto& c : g->components_) ReleaseComponent(*c);
        g->Invalidate();
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        g->transform_->children_.clear();
        size_t idx = g->objectIndex_;
        if (idx < objects_.size() && objects_[idx].get() == g) {
            objects_[idx].reset();
            needsCompact_ = true;
        }
    }
}

void Engine::ProcessDestroys() {
    if (!delayedDestroys_.empty() && clock.timeScale > 0) {
        for (size_t i = 0; i < delayedDestroys_.size();) {
            if (!delayedDestroys_[i].target) {
                delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            } else if (delayedDestroys_[i].due <= clock.time + 1e-9) {
                Destroy(delayedDestroys_[i].target.get(), 0);
                delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
    // Destroy callbacks may queue more destroys; loop until the queue stays empty.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
}

void Engine::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    size_t w = 0;
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]) {
            components_[i]->listIndex_ = w;
            components_[w++] = components_[i];
        }
    components_.resize(w);
    for (int ph = 0; ph < 3; ++ph) {
        auto& list = phaseLists_[ph];
        size_t k = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]) {
                list[i]->phaseSlot_[ph] = k;
                list[k++] = list[i];
            }
        list.resize(k);
    }
    w = 0;
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]) {
            objects_[i]->objectIndex_ = w;
            objects_[w++] = std::move(objects_[i]);
        }
    objects_.resize(w);
}

// ---------------------------------------------------------------------------------------------------- instantiate

namespace {

// Records a component's reflected fields in visiting order, then plays them back into another instance of the
// same class. References into the copied tree are remapped to the copy.
using FieldValue = std::variant<bool, int, float, std::string, Vector2, Vector3, Vector4, Color, Quaternion,
                                RefBase, size_t>;

class CaptureReflector final : public Reflector {
public:
    std::vector<FieldValue> values;
    void Visit(const char*, bool& v) override { values.emplace_back(v); }
    void Visit(const char*, int& v) override { values.emplace_back(v); }
    void Visit(const char*, float& v) override { values.emplace_back(v); }
    void Visit(const char*, std::string& v) override { values.emplace_back(v); }
    void Visit(const char*, Vector2& v) override { values.emplace_back(v); }
    void Visit(const char*, Vector3& v) override { values.emplace_back(v); }
    void Visit(const char*, Vector4& v) override { values.emplace_back(v); }
    void Visit(const char*, Color& v) override { values.emplace_back(v); }
    void Visit(const char*, Quaternion& v) override { values.emplace_back(v); }
    void VisitEnum(const char*, int& v, EnumNames) override { values.emplace_back(v); }
    void VisitRef(const char*, RefBase& r, const TypeInfo&) override { values.emplace_back(r); }
    bool BeginList(const char*, size_t& n) override {
        values.emplace_back(n);
        return true;
    }
    void EndList() override {}
    bool BeginRecord(const char*) override { return true; }
    void EndRecord() override {}
};

class ApplyReflector final : public Reflector {
public:
    ApplyReflector(const std::vector<FieldValue>& v, const std::unordered_map<const Object*, Object*>& map)
        : values_(v), map_(map) {}
    template <class T>
    void Take(T& out) {
        if (pos_ < values_.size())
            if (auto* p = std::get_if<T>(&values_[pos_])) out = *p;
        ++pos_;
    }
    void Visit(const char*, bool& v) override { Take(v); }
    void Visit(const char*, int& v) override { Take(v); }
    void Visit(const char*, float& v) override { Take(v); }
    void Visit(const char*, std::string& v) override { Take(v); }
    void Visit(const char*, Vector2& v) override { Take(v); }
    void Visit(const char*, Vector3& v) override { Take(v); }
    void Visit(const char*, Vector4& v) override { Take(v); }
    void Visit(const char*, Color& v) override { Take(v); }
    void Visit(const char*, Quaternion& v) override { Take(v); }
    void VisitEnum(const char*, int& v, EnumNames) override { Take(v); }
    void VisitRef(const char*, RefBase& r, const TypeInfo&) override {
        RefBase src;
        Take(src);
        Object* o = src.object();
        auto it = o ? map_.find(o) : map_.end();
        r = it != map_.end() ? RefBase(it->second) : src;
    }
    bool BeginList(const char*, size_t& n) override {
        size_t v = n;
        Take(v);
        n = v;
        return true;
    }
    void EndList() override {}
    bool BeginRecord(const char*) override { return true; }
    void EndRecord() override {}

private:
    const std::vector<FieldValue>& values_;
    const std::unordered_map<const Object*, Object*>& map_;
    size_t pos_ = 0;
};

}  // namespace

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent, const Vector3* pos,
                                const Quaternion* rot, bool runOnLoaded) {
    ++suppressWake_;
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Clone the object tree, components created but not woken.
    std::function<GameObject*(const GameObject&, Transform*)> clone = [&](const GameObject& src, Transform* p) {
        GameObject* dst = CreateObject(src.name_, p, false);
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        Transform* pt = dst->transform_->parent_;
        dst->activeInHierarchy_ = src.activeSelf_ && (pt ? pt->gameObject().activeInHierarchy_ : true);
        dst->transform_->localPosition_ = src.transform_->localPosition_;
        dst->transform_->localRotation_ = src.transform_->localRotation_;
        dst->transform_->localScale_ = src.transform_->localScale_;
        dst->transform_->MarkDirty();
        map[&src] = dst;
        map[src.transform_] = dst->transform_;
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component* sc = src.components_[i].get();
            const TypeInfo& type = sc->GetType();
            if (!type.factory) {
                Debug::LogWarning("Instantiate: '{}' on '{}' is not registered and was not copied", type.name,
                                  src.name_);
                continue;
            }
            Component* dc = AttachComponent(*dst, type.factory());
            dc->enabled_ = sc->enabled_;
            map[sc] = dc;
            pairs.emplace_back(sc, dc);
        }
        for (Transform* ch : src.transform_->children_) clone(ch->gameObject(), dst->transform_);
        return dst;
    };
    GameObject* root = clone(original, parent);
    root->name_ += "(Clone)";
    for (auto& [src, dst] : pairs) {
        CaptureReflector cap;
        const_cast<Component*>(src)->Reflect(cap);
        ApplyReflector apply(cap.values, map);
        dst->Reflect(apply);
    }
    if (runOnLoaded)
        for (auto& [src, dst] : pairs) dst->OnLoaded();
    if (pos) root->transform_->SetPosition(*pos);
    if (rot) root->transform_->SetRotation(*rot);
    --suppressWake_;
    if (suppressWake_ == 0) WakeTree(*root);
    return root;
}

// ---------------------------------------------------------------------------------------------------- invokes

void Engine::Invoke(Component& c, std::string_view method, float delay, float period) {
    const Method* m = c.GetType().FindMethod(method);
    if (!m) {
        Debug::LogWarning("Invoke: {} on '{}' has no method '{}'", c.GetType().name, c.name(), method);
        return;
    }
    uint32_t slot;
    if (!freeInvokes_.empty()) {
        slot = freeInvokes_.back();
        freeInvokes_.pop_back();
    } else {
        slot = static_cast<uint32_t>(invokes_.size());
        invokes_.emplace_back();
    }
    InvokeEntry& e = invokes_[slot];
    e.target = Ref<Component>(&c);
    e.owner = &c;
    e.method = m;
    e.period = period;
    e.used = true;
    e.cancelled = false;
    ++c.invokeCount_;
    HeapItem item{clock.time + std::max(0.0f, delay), invokeSeq_++, slot};
    if (runningInvokes_) {
        invokeIncoming_.push_back(item);
    } else {
        invokeHeap_.push_back(item);
        std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), [](const HeapItem& a, const HeapItem& b) {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        });
    }
}

void Engine::CancelInvoke(Component& c, std::string_view method, bool all) {
    if (c.invokeCount_ == 0) return;
    const Method* m = all ? nullptr : c.GetType().FindMethod(method);
    if (!all && !m) return;
    for (auto& e : invokes_) {
        if (e.owner != &c || !e.used || e.cancelled || (!all && e.method != m)) continue;
        if (e.target.get() != &c) continue;
        e.cancelled = true;
        if (--c.invokeCount_ == 0) break;  // none of its calls is left
    }
}

bool Engine::IsInvoking(const Component& c, std::string_view method, bool any) const {
    if (c.invokeCount_ == 0) return false;
    const Method* m = any ? nullptr : c.GetType().FindMethod(method);
    if (!any && !m) return false;
    for (auto& e : invokes_)
        if (e.owner == &c && e.used && !e.cancelled && (any || e.method == m) && e.target.get() == &c)
            return true;
    return false;
}

void Engine::RunInvokes() {
    auto cmp = [](const HeapItem& a, const HeapItem& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; };
    runningInvokes_ = true;
    while (!invokeHeap_.empty() && invokeHeap_.front().due <= clock.time + 1e-9) {
        std::pop_heap(invokeHeap_.begin(), invokeHeap_.end(), cmp);
        HeapItem item = invokeHeap_.back();
        invokeHeap_.pop_back();
        InvokeEntry& e = invokes_[item.slot];
        Component* target = e.target.get();
        bool repeat = e.period >= 0 && !e.cancelled && target;
        if (!e.cancelled && target) {
            const Method* m = e.method;
            if (!repeat) {
                --target->invokeCount_;
                e.cancelled = true;
            }
            (*m)(*target, Arg{});
        }
        // The call may have cancelled this entry (CancelInvoke inside the method).
        InvokeEntry& after = invokes_[item.slot];
        if (repeat && !after.cancelled && after.target) {
            item.due += std::max(after.period, 1e-4f);
            item.seq = invokeSeq_++;
            invokeIncoming_.push_back(item);
        } else {
            after.used = false;
            after.target.Reset();
            after.owner = nullptr;
            freeInvokes_.push_back(item.slot);
        }
    }
    runningInvokes_ = false;
    for (auto& it : invokeIncoming_) {
        invokeHeap_.push_back(it);
        std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), cmp);
    }
    invokeIncoming_.clear();
}

// ---------------------------------------------------------------------------------------------------- routines

RoutineHandle Engine::StartCoroutine(Component& c, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return {};
    if (!c.gameObject_->activeInHierarchy_ || c.gameObject_->template_) {
        Debug::LogWarning("routine on '{}' not started: the object is inactive", c.name());
        h.destroy();
        return {};
    }
    auto e = std::make_unique<RoutineEntry>();
    e->handle = h;
    e->owner = &c;
    e->ownerRef = Ref<Component>(&c);
    e->id = nextRoutineId_++;
    ++c.routineCount_;
    RoutineHandle out{e->id};
    routines_.push_back(std::move(e));
    ResumeRoutine(routines_.size() - 1);
    return out;
}

void Engine::KillRoutine(RoutineEntry& e) {
    if (e.killed) return;
    e.killed = true;
    if (Component* c = e.ownerRef.get()) --c->routineCount_;
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void Engine::StopCoroutine(Component& c, RoutineHandle h) {
    for (auto& e : routines_)
        if (e && e->id == h.id && e->owner == &c) KillRoutine(*e);
}

void Engine::StopAllCoroutines(Component& c) {
    if (c.routineCount_ == 0) return;
    for (auto& e : routines_)
        if (e && e->owner == &c && !e->killed) KillRoutine(*e);
}

// Resumes one routine; returns true when it is finished (and removed).
bool Engine::ResumeRoutine(size_t index) {
    RoutineEntry* e = routines_[index].get();
    e->running = true;
    e->handle.promise().wait = WaitKind::None;
    e->handle.resume();
    e = routines_[index].get();  // the vector may have grown; the entry itself is stable
    e->running = false;
    e->suspendFrame = clock.frameCount;
    if (e->handle.done() || e->killed) {
        if (!e->killed) {
            e->killed = true;
            if (Component* c = e->ownerRef.get()) --c->routineCount_;
        }
        if (e->handle) e->handle.destroy();
        e->handle = {};
        return true;
    }
    return false;
}

void Engine::RunRoutines(bool endOfFrame) {
    double now = clock.time;
    double real = detail::RealtimeNow();
    bool scaledClockRuns = clock.timeScale > 0;
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e || e->killed || !e->handle) continue;
        if (!e->ownerRef) {
            KillRoutine(*e);
            continue;
        }
        auto& p = e->handle.promise();
        bool ready = false;
        if (endOfFrame) {
            ready = p.wait == WaitKind::EndOfFrame;
        } else if (e->suspendFrame < clock.frameCount) {
            switch (p.wait) {
                case WaitKind::None:
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::Seconds: ready = scaledClockRuns && now + 1e-9 >= p.until; break;
                case WaitKind::RealtimeSeconds: ready = real >= p.until; break;
                case WaitKind::Until: ready = !p.predicate || p.predicate(); break;
                case WaitKind::EndOfFrame: break;
            }
        }
        if (ready) ResumeRoutine(i);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return !e || (e->killed && !e->running); });
}

// ---------------------------------------------------------------------------------------------------- frame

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

    {
        const auto walk = Walk();  // held for the whole loop (see Walk())
        for (Subsystem* s : *walk) s->PollInput();
    }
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
        {
            const auto walk = Walk();  // held for the whole loop (see Walk())
            for (Subsystem* s : *walk) s->FixedStep(k.fixedDeltaTime);
        }
        k.inFixedStep = false;
    }

    RunPendingStarts();
    for (size_t i = 0, n = phaseLists_[1].size(); i < n; ++i) {
        Component* c = phaseLists_[1][i];
        if (c && c->live_) c->Update();
    }
    if (k.timeScale > 0) RunInvokes();
    RunRoutines(false);
    {
        const auto walk = Walk();  // held for the whole loop (see Walk())
        for (Subsystem* s : *walk) s->Simulate(k.deltaTime);
    }
    {
        const auto walk = Walk();  // held for the whole loop (see Walk())
        for (Subsystem* s : *walk) s->Animate(k.deltaTime);
    }
    for (size_t i = 0, n = phaseLists_[2].size(); i < n; ++i) {
        Component* c = phaseLists_[2][i];
        if (c && c->live_) c->LateUpdate();
    }
    {
        const auto walk = Walk();  // held for the whole loop (see Walk())
        for (Subsystem* s : *walk) s->LateStep(k.deltaTime);
    }
    {
        const auto walk = Walk();  // held for the whole loop (see Walk())
        for (Subsystem* s : *walk) s->Render();
    }

    RunRoutines(true);
    ProcessDestroys();
    Compact();
    TickAsyncLoads();
    if (!scenes_->pendingLoad.empty()) {
        std::string name = std::move(scenes_->pendingLoad);
        scenes_->pendingLoad.clear();
        PerformSceneLoad(name);
    }
    {
        const auto walk = Walk();  // held for the whole loop (see Walk())
        for (Subsystem* s : *walk) s->EndFrame();
    }
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !Application::quitRequested(); ++i) Frame(dt);
}

void Engine::RunSeconds(float seconds, float dt) {
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    RunFrames(frames, dt);
}

// ---------------------------------------------------------------------------------------------------- scenes

namespace {
int BuildIndexOf(const Engine::SceneState& s, const std::string& name) {
    for (size_t i = 0; i < s.buildList.size(); ++i)
        if (s.buildList[i] == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

bool Engine::BuildAndActivate(const std::string& requested) {
    SceneState& s = *scenes_;
    std::string name = SceneManager::Resolve(requested);
    SceneBuilder builder;
    if (auto it = s.builders.find(name); it != s.builders.end()) {
        auto fn = it->second;
        builder = [fn](std::string&) {
            fn();
            return true;
        };
    } else if (s.provider) {
        builder = s.provider(name);
    }
    if (!builder) {
        Debug::LogError("scene '{}' is not known (not registered and no scene file)", requested);
        return false;
    }
    int handle = s.nextHandle++;
    s.buildingHandle = handle;
    ++suppressWake_;
    std::string error;
    bool ok = false;
    try {
        ok = builder(error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    --suppressWake_;
    s.buildingHandle = 0;
    if (!ok) {
        Debug::LogError("scene '{}' failed to load; the current scene keeps running: {}", name, error);
        for (size_t i = objects_.size(); i-- > 0;)
            if (objects_[i] && objects_[i]->sceneHandle_ == handle && !objects_[i]->transform().parent())
                DestroyObjectNow(*objects_[i]);
        Compact();
        return false;
    }
    // Unload the old scene.
    Scene old = s.active;
    {
        const auto walk = Walk();  // held for the whole loop (see Walk())
        for (Subsystem* sub : *walk) sub->OnSceneUnloading();
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && o->sceneHandle_ == old.handle && !o->transform().parent()) DestroyObjectNow(*o);
    }
    Compact();
    for (auto& d : delayedDestroys_)
        if (!d.target) d.due = 0;
    if (!old.name.empty()) s.unloaded.Raise(old);
    s.active = Scene{name, BuildIndexOf(s, name), handle};
    // Wake the new scene in creation order. Copy the roots first: Awake may create objects.
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects_)
        if (o && o->sceneHandle_ == handle && !o->transform().parent()) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (r) WakeTree(*r);
    {
        const auto walk = Walk();  // held for the whole loop (see Walk())
        for (Subsystem* sub : *walk) sub->OnSceneLoaded();
    }
    s.loaded.Raise(s.active, LoadSceneMode::Single);
    return true;
}

void Engine::PerformSceneLoad(const std::string& name) { BuildAndActivate(name); }

bool Engine::LoadSceneNow(const std::string& name) { return BuildAndActivate(name); }

void Engine::TickAsyncLoads() {
    auto& ops = scenes_->asyncOps;
    for (size_t i = 0; i < ops.size();) {
        AsyncOperation& op = *ops[i];
        // Loading takes a few frames of "work" before it can activate.
        op.progress_ = std::min(0.9f, op.progress_ + 0.3f);
        if (op.progress_ >= 0.9f && op.allowSceneActivation && scenes_->pendingLoad.empty()) {
            std::string name = op.scene_;
            auto keep = ops[i];
            ops.erase(ops.begin() + static_cast<long>(i));
            bool ok = BuildAndActivate(name);
            keep->progress_ = 1.0f;
            keep->isDone_ = true;
            (void)ok;
            continue;
        }
        ++i;
    }
}

// ---------------------------------------------------------------------------------------------------- SceneManager

bool SceneManager::Exists(const std::string& name) {
    auto& s = Engine::Get().scenes();
    std::string n = Resolve(name);
    if (s.builders.count(n)) return true;
    if (BuildIndexOf(s, n) >= 0) return true;
    return false;
}

std::string SceneManager::Resolve(const std::string& name) {
    auto& s = Engine::Get().scenes();
    auto it = s.aliases.find(name);
    return it == s.aliases.end() ? name : it->second;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Exists(name)) {
        Debug::LogError("LoadScene: scene '{}' is not in the build list", name);
        return false;
    }
    Engine::Get().scenes().pendingLoad = Resolve(name);
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    auto& s = Engine::Get().scenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s.buildList.size())) {
        Debug::LogError("LoadScene: no scene at build index {}", buildIndex);
        return false;
    }
    return LoadScene(s.buildList[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Exists(name)) {
        Debug::LogError("LoadSceneAsync: scene '{}' is not in the build list", name);
        op->isDone_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    op->scene_ = Resolve(name);
    Engine::Get().scenes().asyncOps.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto& s = Engine::Get().scenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s.buildList.size())) {
        Debug::LogError("LoadSceneAsync: no scene at build index {}", buildIndex);
        auto op = std::make_shared<AsyncOperation>();
        op->isDone_ = true;
        return op;
    }
    return LoadSceneAsync(s.buildList[static_cast<size_t>(buildIndex)]);
}

Scene SceneManager::GetActiveScene() { return Engine::Get().scenes().active; }
std::string SceneManager::SceneNameAt(int buildIndex) {
    auto& list = Engine::Get().scenes().buildList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(buildIndex)];
}
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Engine::Get().scenes().buildList.size()); }
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return Engine::Get().scenes().loaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return Engine::Get().scenes().unloaded; }

void SceneManager::RegisterScene(const std::string& name, std::function<void()> builder) {
    Engine::Get().scenes().builders[name] = std::move(builder);
}
void SceneManager::SetBuildList(std::vector<std::string> names) { Engine::Get().scenes().buildList = std::move(names); }
void SceneManager::SetAlias(const std::string& alias, const std::string& name) {
    Engine::Get().scenes().aliases[alias] = name;
}
void SceneManager::SetSceneProvider(std::function<SceneBuilder(const std::string&)> provider) {
    Engine::Get().scenes().provider = std::move(provider);
}

// ---------------------------------------------------------------------------------------------------- Time

float Time::deltaTime() {
    auto& k = Engine::Get().clock;
    return k.inFixedStep ? k.fixedDeltaTime : k.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Get().clock.unscaledDeltaTime; }
float Time::time() {
    auto& k = Engine::Get().clock;
    return static_cast<float>(k.inFixedStep ? k.fixedTime : k.time);
}
float Time::unscaledTime() { return static_cast<float>(Engine::Get().clock.unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(detail::RealtimeNow()); }
float Time::fixedDeltaTime() { return Engine::Get().clock.fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(Engine::Get().clock.fixedTime); }
float Time::timeScale() { return Engine::Get().clock.timeScale; }
void Time::SetTimeScale(float s) { Engine::Get().clock.timeScale = std::max(0.0f, s); }
int Time::frameCount() { return Engine::Get().clock.frameCount; }
float Time::maximumDeltaTime() { return Engine::Get().clock.maximumDeltaTime; }

}  // namespace engine
