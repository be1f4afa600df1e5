/*
 * Switches the running game from one scene to another. The static calls check a name and queue it,
 * either in pendingLoad or as an async operation, and both paths end in one build step that
 * resolves the name, builds the new objects beside the old ones, and only then destroys the old
 * scene and wakes the new one. All of this state sits in the engine's SceneState, so the order of
 * the steps decides what event handlers and Awake code see.
 */
#include "engine/core/Engine.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/EngineInternal.h"

#include <algorithm>

namespace engine {

namespace {
// Exact match without alias lookup; a duplicated name gives its first index, and -1 means the
// scene is not in the list.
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
        // The function is copied into the wrapper, so a scene that registers its own name again
        // while building does not destroy the code being run. It reports success unless it throws.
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
    // Failed builds use up a number too, so objects left by one attempt can't be mistaken for
    // those of another.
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
        // Only roots carrying the new handle are destroyed; the old scene has not been touched
        // yet, which is why it can carry on.
        for (size_t i = objects_.size(); i-- > 0;)
            if (objects_[i] && objects_[i]->sceneHandle_ == handle && !objects_[i]->transform().parent())
                DestroyObjectNow(*objects_[i]);
        Compact();
        return false;
    }
    // Unload the old scene.
    Scene old = s.active;
    // s.active still names the old scene here and while the unloaded event is raised; it changes
    // just before the new objects wake.
    ForEachSubsystem(&Subsystem::OnSceneUnloading);
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && o->sceneHandle_ == old.handle && !o->transform().parent()) DestroyObjectNow(*o);
    }
    Compact();
    for (auto& d : delayedDestroys_)
        if (!d.target) d.due = 0;
    // The name is empty before the first load, so no unload is announced then.
    if (!old.name.empty()) s.unloaded.Raise(old);
    s.active = Scene{name, BuildIndexOf(s, name), handle};
    // Wake the new scene in creation order. Copy the roots first: Awake may create objects.
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects_)
        if (o && o->sceneHandle_ == handle && !o->transform().parent()) roots.emplace_back(o.get());
    // An earlier Awake may have destroyed a later root, so each reference is tested again.
    for (auto& r : roots)
        if (r) WakeTree(*r);
    ForEachSubsystem(&Subsystem::OnSceneLoaded);
    s.loaded.Raise(s.active, LoadSceneMode::Single);
    return true;
}

void Engine::PerformSceneLoad(const std::string& name) { BuildAndActivate(name); }

bool Engine::LoadSceneNow(const std::string& name) { return BuildAndActivate(name); }

void Engine::TickAsyncLoads() {
    auto& ops = scenes_->asyncOps;
    for (size_t i = 0; i < ops.size();) {
        // Progress goes 0.3, 0.6, 0.9, so the third tick is the first that can activate. A load
        // waiting in pendingLoad holds the operation at 0.9.
        AsyncOperation& op = *ops[i];
        // Loading takes a few frames of "work" before it can activate.
        op.progress_ = std::min(0.9f, op.progress_ + 0.3f);
        if (op.progress_ >= 0.9f && op.allowSceneActivation && scenes_->pendingLoad.empty()) {
            std::string name = op.scene_;
            // Erased before building because scene code may queue further operations and
            // reallocate the list; keep holds this one alive meanwhile. The next entry slides into
            // slot i, hence no increment.
            auto keep = ops[i];
            ops.erase(ops.begin() + static_cast<long>(i));
            bool ok = BuildAndActivate(name);
            keep->progress_ = 1.0f;
            // Done means finished, not succeeded: a failed build ends the same way. sceneLoaded
            // handlers run earlier and still see isDone as false.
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
    // A listed name passes even without a builder, so the build itself can still fail later. The
    // provider is not asked.
    if (BuildIndexOf(s, n) >= 0) return true;
    return false;
}

std::string SceneManager::Resolve(const std::string& name) {
    auto& s = Engine::Get().scenes();
    // Follows one step only; a target that is itself an alias is returned as it stands.
    auto it = s.aliases.find(name);
    return it == s.aliases.end() ? name : it->second;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Exists(name)) {
        Debug::LogError("LoadScene: scene '{}' is not in the build list", name);
        return false;
    }
    // Only one request is held, so a second call before the load is performed replaces the first.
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
        // The caller gets a finished operation instead of null, and it is never queued.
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

}  // namespace engine
