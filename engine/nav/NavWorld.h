// NavWorld (internal to engine/nav): one loaded navmesh, its query object and the one crowd that moves every
// agent of the scene. NavMeshAgent components talk to it through agent ids; nothing outside engine/nav needs
// it.
//
// Invariants:
// - An agent id is a crowd slot; it is valid from AddAgent until RemoveAgent or the next Load. Every call
//   checks the id and does nothing (or returns a neutral value) for a stale one.
// - Positions are world space and lie on the navmesh surface once an agent is placed.
// - Update(dt <= 0) changes nothing: at time scale 0 agents stay exactly where they are (the crowd's
//   collision pass would otherwise still push overlapping agents apart).
//
// Decisions (the crowd has no notion of these; they are built on top of it here):
// - isStopped keeps the path and brakes at the agent's acceleration; resuming continues on the same path.
// - stoppingDistance: the speed is limited to sqrt(2 * acceleration * (remaining - stoppingDistance)), so the
//   agent brakes to rest at stoppingDistance along the path from its destination.
// - A destination in the same end polygon slides the path end (no new search). Otherwise at most one full
//   search per agent is in flight: a destination set while one is running is kept and requested once it
//   ends. Game code sets a moving target every frame (chasing); restarting the crowd's search each time
//   made a 50-agent chase in the town cost three times as much (bench/nav_bench.cpp) for no better paths.
// - Warp keeps isStopped and drops the path.
#pragma once

#include "engine/core/Math.h"

#include <memory>

class dtNavMesh;
class dtCrowd;

namespace engine::nav {

struct NavMeshData;

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
};

struct NavWorldOptions {
    int maxAgents = 128;
    // How far from the navmesh a destination, warp or spawn point may be and still be projected onto it.
    Vector3 projectionExtents{5.0f, 5.0f, 5.0f};
};

class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Replaces the navmesh; all agents are dropped. False (and nothing loaded) when Detour rejects the data.
    bool Load(const NavMeshData& data, const NavWorldOptions& options = {});
    bool loaded() const;
    int maxAgents() const;

    // -1 when the crowd is full or no navmesh lies within the projection extents of `position`.
    int AddAgent(Vector3 position, const NavAgentParams& params);
    void RemoveAgent(int id);
    bool IsAgent(int id) const;
    void SetParams(int id, const NavAgentParams& params);

    // Projects `target` onto the navmesh; false (path unchanged) when there is no navmesh near it.
    bool SetDestination(int id, Vector3 target);
    void ResetPath(int id);
    void SetStopped(int id, bool stopped);
    bool IsStopped(int id) const;
    // Teleports onto the navmesh near `position`; false (agent unchanged) when there is none.
    bool Warp(int id, Vector3 position);
    // Makes the agent follow an object that something else moved (a dynamic body, a script): slides along the
    // navmesh surface to `position`, or re-places the agent (keeping its destination) after a jump.
    void FollowPosition(int id, Vector3 position);

    void Update(float dt);

    Vector3 Position(int id) const;
    Vector3 Velocity(int id) const;
    Vector3 Destination(int id) const;  // projected; the agent's position when it has none
    bool HasPath(int id) const;         // a destination is set (its path may still be searched)
    bool PathPending(int id) const;
    // Along the path corridor, to the end of the path (the projected destination, or the nearest reachable
    // point for an unreachable one). While a search is pending: the straight-line distance, a lower bound.
    // 0 without a path.
    float RemainingDistance(int id) const;

    bool SamplePosition(Vector3 position, Vector3& onMesh) const;

    // The Detour objects, for benchmarks that compare against the crowd used directly.
    dtNavMesh* detourNavMesh() const;
    dtCrowd* detourCrowd() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::nav
