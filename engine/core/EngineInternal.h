// Engine's private records, shared by the files that implement it (Engine.cpp: construction and the frame;
// EngineObjects.cpp: object lifecycle and destruction; EngineInstantiate.cpp; EngineInvokes.cpp;
// EngineRoutines.cpp; SceneManager.cpp; Time.cpp). Not for use outside engine/core.
#pragma once

#include "engine/core/Engine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The scene handle of objects kept across scene loads (DontDestroyOnLoad, templates).
constexpr int kDontDestroyHandle = -1;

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

}  // namespace engine
