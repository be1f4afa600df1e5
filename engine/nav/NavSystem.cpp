#include "engine/nav/NavSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavLog.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

nav::NavAgentParams ParamsOf(const NavMeshAgent& a) {
    nav::NavAgentParams p;
    p.radius = a.radius;
    p.height = a.height;
    p.speed = a.speed;
    p.acceleration = a.acceleration;
    p.stoppingDistance = a.stoppingDistance;
    return p;
}

bool SameParams(const nav::NavAgentParams& a, const nav::NavAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.speed == b.speed &&
           a.acceleration == b.acceleration && a.stoppingDistance == b.stoppingDistance;
}

}  // namespace

struct NavSystem::Entry {
    Ref<NavMeshAgent> agent;
    nav::NavAgentParams pushed;  // what the crowd has
    bool stoppedPushed = false;
    bool dynamicBody = false;  // this frame
    // The agent object's Rigidbody (or null), as of Engine::componentVersion() `bodyAt`.
    const Rigidbody* body = nullptr;
    uint64_t bodyAt = ~0ull;
};

NavSystem::NavSystem() : source_(&Physics::GetStaticGeometry) {}
NavSystem::~NavSystem() = default;

bool NavSystem::hasNavMesh() const { return world_ != nullptr; }

bool NavSystem::EnsureNavMesh() {
    if (world_) return true;
    if (buildAttempted_) return false;
    buildAttempted_ = true;

    nav::NavGeometry geometry;
    if (source_)
        source_(geometry.vertices, geometry.indices);
    else
        Debug::LogWarning("{}: no static geometry source is installed; the navmesh is empty", nav::kNavLog);

    std::filesystem::path folder;
    if (cacheEnabled_) {
        if (!cacheFolder_.empty())
            folder = cacheFolder_;
        else if (!Application::persistentDataPath().empty())
            folder = std::filesystem::path(Application::persistentDataPath()) / "navcache";
    }
    nav::NavMeshData data = nav::NavMeshBuilder::BuildCached(geometry, buildSettings_, folder, &lastBuild_);
    auto world = std::make_unique<nav::NavWorld>();
    nav::NavWorldOptions options;
    options.maxAgents = maxAgents_;
    bool loaded = world->Load(data, options);
    if (!loaded && lastBuild_.fromCache) {
        // A cache file that passed its checks but that Detour refuses: build afresh and replace it.
        Debug::LogWarning("{}: cached navmesh refused; rebuilding", nav::kNavLog);
        std::error_code ec;
        std::filesystem::remove(nav::NavMeshBuilder::CacheFile(folder, data.sourceHash), ec);
        data = nav::NavMeshBuilder::BuildCached(geometry, buildSettings_, folder, &lastBuild_);
        lastBuild_.cacheRejected = true;
        loaded = world->Load(data, options);
    }
    if (!loaded) {
        Debug::LogError("{}: the navmesh could not be loaded; agents stay where they are", nav::kNavLog);
        return false;
    }
    world_ = std::move(world);
    Debug::Log("{}: navmesh {} ({} tiles, {} polygons, {:.1f} ms)", nav::kNavLog,
               lastBuild_.fromCache ? "loaded from cache" : "built", lastBuild_.tilesBuilt,
               lastBuild_.polygons, lastBuild_.milliseconds);
    return true;
}

NavSystem::Entry* NavSystem::Find(const NavMeshAgent& agent) {
    for (auto& e : agents_)
        if (e.agent.get() == &agent) return &e;
    return nullptr;
}

void NavSystem::Register(NavMeshAgent& agent) {
    if (Find(agent)) return;
    Entry e;
    e.agent = &agent;
    agents_.push_back(std::move(e));
    agent.system_ = this;
    agent.agentId_ = -1;
    agent.warnedOffMesh_ = false;
}

void NavSystem::Unregister(NavMeshAgent& agent) {
    auto it =
        std::find_if(agents_.begin(), agents_.end(), [&](const Entry& e) { return e.agent.get() == &agent; });
    if (it == agents_.end()) return;
    if (world_ && agent.agentId_ >= 0) world_->RemoveAgent(agent.agentId_);
    agent.agentId_ = -1;
    agent.system_ = nullptr;
    agents_.erase(it);  // keeps the others in enable order: the crowd's work order stays deterministic
}

bool NavSystem::Place(NavMeshAgent& agent, Entry& entry) {
    if (agent.agentId_ >= 0) return true;
    if (!EnsureNavMesh()) return false;
    const Vector3 at = agent.transform().position();
    const nav::NavAgentParams params = ParamsOf(agent);
    const int id = world_->AddAgent(at, params);
    if (id < 0) {
        if (!agent.warnedOffMesh_) {
            agent.warnedOffMesh_ = true;
            Vector3 unused;
            if (world_->SamplePosition(at, unused))
                Debug::LogError("{}: agent '{}' not placed: the crowd is full ({} agents)", nav::kNavLog,
                                agent.name(), world_->maxAgents());
            else
                Debug::LogWarning(
                    "{}: agent '{}' is not on a navmesh (nothing walkable within 5 m of ({}, {}, {}))",
                    nav::kNavLog, agent.name(), at.x, at.y, at.z);
        }
        return false;
    }
    world_->SetStopped(id, agent.isStopped);
    entry.pushed = params;
    entry.stoppedPushed = agent.isStopped;
    agent.agentId_ = id;
    agent.lastPlaced_ = at;
    return true;
}

void NavSystem::Simulate(float dt) {
    if (agents_.empty()) return;
    if (!EnsureNavMesh()) return;
    const bool running = dt > 0;

    for (auto& e : agents_) {
        NavMeshAgent* a = e.agent.get();
        if (!a || !Place(*a, e)) continue;
        const int id = a->agentId_;
        const nav::NavAgentParams params = ParamsOf(*a);
        if (!SameParams(params, e.pushed)) {
            world_->SetParams(id, params);
            e.pushed = params;
        }
        if (a->isStopped != e.stoppedPushed) {
            world_->SetStopped(id, a->isStopped);
            e.stoppedPushed = a->isStopped;
        }
        if (!running) continue;
        const uint64_t version = Engine::Get().componentVersion();
        if (e.bodyAt != version) {
            e.body = a->gameObject().GetComponent<Rigidbody>();
            e.bodyAt = version;
        }
        // A dynamic body owns its object's pose (it writes it after every physics step). Only a body on the
        // agent's own object counts: one on a parent carries the whole hierarchy, and the agent then moves its
        // object within it.
        e.dynamicBody = e.body && !e.body->isKinematic();
        const Vector3 p = a->transform().position();
        if (e.dynamicBody || (a->updatePosition && p != a->lastPlaced_)) world_->FollowPosition(id, p);
    }
    if (!running) return;

    world_->Update(dt);

    for (auto& e : agents_) {
        NavMeshAgent* a = e.agent.get();
        if (!a || a->agentId_ < 0) continue;
        Transform& t = a->transform();
        if (e.dynamicBody) {
            a->lastPlaced_ = t.position();
            continue;
        }
        if (a->updateRotation) {
            Vector3 v = world_->Velocity(a->agentId_);
            v.y = 0;
            // Decision: no turning below a tenth of the agent's speed (at least 0.1 m/s). The crowd's last
            // creep onto the destination and avoidance nudges point anywhere, and would spin an arriving
            // agent.
            const float minTurnSpeed = std::max(0.1f, 0.1f * a->speed);
            if (v.sqrMagnitude() > minTurnSpeed * minTurnSpeed)
                t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(v),
                                                        a->angularSpeed * dt));
        }
        if (a->updatePosition) {
            // Remembered as written: under a scaled or rotated parent the read-back may differ in the last
            // bits, which the follow step ignores.
            a->lastPlaced_ = world_->Position(a->agentId_);
            t.SetPosition(a->lastPlaced_);
        } else {
            a->lastPlaced_ = t.position();
        }
    }
}

void NavSystem::DropWorld() {
    world_.reset();
    buildAttempted_ = false;
    for (auto& e : agents_)
        if (NavMeshAgent* a = e.agent.get()) a->agentId_ = -1;
}

void NavSystem::OnSceneUnloading() { DropWorld(); }

void NavSystem::OnSceneLoaded() {
    // Every object of the new scene is awake, so the static geometry is complete.
    if (!agents_.empty()) EnsureNavMesh();
}

void NavSystem::OnShutdown() {
    DropWorld();
    for (auto& e : agents_)
        if (NavMeshAgent* a = e.agent.get()) a->system_ = nullptr;
    agents_.clear();
}

}  // namespace engine
