// NavSystem: the navigation part of the engine (a Subsystem): the scene's navmesh and the one crowd that
// moves every NavMeshAgent. Created on demand by the first agent (Engine::GetOrAddSubsystem<NavSystem>()).
//
// When the navmesh is built (decision): a scene wants navigation when it contains at least one enabled
// NavMeshAgent. The navmesh is then built from the scene's static collider geometry once the scene has woken
// (OnSceneLoaded), or, for agents created at run time, the first time an agent needs it (its first
// SetDestination or Warp, or the next Simulate). It is not rebuilt when colliders change later; a scene
// load drops it. Builds are cached on disk by a content hash of the geometry and the build settings, in
// <persistentDataPath>/navcache unless another folder is set; a corrupt or stale cache file is rebuilt.
//
// Static geometry = colliders that are not triggers on objects with no Rigidbody on themselves or a parent,
// as world-space triangles (front faces clockwise seen from outside, the winding of the scene model):
// Physics::GetStaticGeometry by default; a test or tool may install its own source.
#pragma once

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshBuilder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class NavMeshAgent;
namespace nav {
class NavWorld;
struct NavAgentParams;
}  // namespace nav

// Appends world-space triangles (xyz per vertex, three indices per triangle) of the scene's static geometry.
using NavGeometrySource = std::function<void(std::vector<float>& vertices, std::vector<int>& indices)>;

class NavSystem : public Subsystem {
public:
    NavSystem();
    ~NavSystem() override;

    // --- configuration (before the navmesh is built; takes effect at the next build) ---
    void SetGeometrySource(NavGeometrySource source) { source_ = std::move(source); }
    // Empty: <persistentDataPath>/navcache.
    void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
    void SetCacheEnabled(bool on) { cacheEnabled_ = on; }
    nav::NavBuildSettings& buildSettings() { return buildSettings_; }
    // Agents beyond this many are not placed (with an error). At least 128.
    void SetMaxAgents(int n) { maxAgents_ = n < 128 ? 128 : n; }

    // Builds the navmesh now if the scene wants one and it is not built; true when a navmesh is loaded.
    bool EnsureNavMesh();
    bool hasNavMesh() const;
    const nav::NavBuildStats& lastBuild() const { return lastBuild_; }
    // The crowd and its navmesh (for benchmarks and engine tools); null before the build.
    nav::NavWorld* world() const { return world_.get(); }

    // Subsystem phases.
    void Simulate(float dt) override;
    void OnSceneUnloading() override;
    void OnSceneLoaded() override;
    void OnShutdown() override;

private:
    friend class NavMeshAgent;
    struct Entry;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    // Puts an enabled agent into the crowd if it is not there yet; false when it cannot be placed.
    bool Place(NavMeshAgent& agent, Entry& entry);
    Entry* Find(const NavMeshAgent& agent);
    void DropWorld();

    NavGeometrySource source_;
    std::filesystem::path cacheFolder_;
    bool cacheEnabled_ = true;
    nav::NavBuildSettings buildSettings_;
    int maxAgents_ = 128;
    std::unique_ptr<nav::NavWorld> world_;
    bool buildAttempted_ = false;  // per scene: a failed build is not retried every frame
    nav::NavBuildStats lastBuild_;
    std::vector<Entry> agents_;  // enabled agents in the order they were enabled
};

}  // namespace engine
