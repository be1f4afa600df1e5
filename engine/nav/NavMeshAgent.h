// NavMeshAgent: moves its object over the scene's navmesh towards a destination, steered by the scene's one
// crowd (NavSystem) together with every other agent.
//
// Timing: the crowd moves agents once per frame in the Simulate phase (after Update, invokes and routines,
// before animators and LateUpdate), with the scaled frame time. So a destination set in Update is acted on in
// the same frame, and LateUpdate sees the moved object. At time scale 0 agents do not move.
//
// Behaviour:
// - The settings fields (speed, angularSpeed, acceleration, stoppingDistance, radius, height, isStopped) may
//   be changed at any time; the crowd picks them up in the next Simulate.
// - With updatePosition the object is placed on the agent every frame; moving the object otherwise (a script
//   setting the position) moves the agent to it. With updateRotation the object turns toward its horizontal
//   velocity at angularSpeed degrees per second, while it moves at more than a tenth of `speed`.
// - While the object has a dynamic (non-kinematic) Rigidbody, the body owns the object's pose: the agent
//   neither places nor turns the object but follows its position every frame, and the game drives the body
//   with `velocity`.
// - isStopped keeps the path and brakes at `acceleration`; clearing it resumes along the same path.
// - stoppingDistance: the agent brakes so that it comes to rest that far (along the path) from the
//   destination.
// - The agent joins the crowd when it is enabled and active and leaves it when disabled, which drops its
//   path. It is placed on the navmesh near the object's position; until that succeeds (no navmesh within
//   5 m) it has no path, SetDestination and Warp fail, and remainingDistance reads infinity.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavSystem;

class NavMeshAgent : public Behaviour {
    BT_OBJECT(NavMeshAgent, Behaviour)
public:
    float speed = 3.5f;           // m/s
    float angularSpeed = 120.0f;  // degrees/s
    float acceleration = 8.0f;    // m/s^2
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool isStopped = false;
    bool updatePosition = true;
    bool updateRotation = true;

    // Sets the destination, projected onto the navmesh (nearest point within 5 m). False, path unchanged,
    // when the agent is not on a navmesh or nothing walkable lies near `target`.
    bool SetDestination(Vector3 target);
    // The projected destination; the agent's position while it has none.
    Vector3 destination() const;
    // True from a successful SetDestination until the path is dropped (Warp, disable); stays true on arrival.
    bool hasPath() const;
    // Distance along the path to the destination (or to the nearest reachable point of an unreachable one).
    // While the path is still being searched: the straight-line distance. 0 without a path; infinity when the
    // agent is not on a navmesh.
    float remainingDistance() const;
    Vector3 velocity() const;
    // Moves the agent (and, with updatePosition, the object) onto the navmesh near `position` at once. Drops
    // the path; keeps isStopped. False, nothing moved, when no navmesh lies near `position`.
    bool Warp(Vector3 position);

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    NavSystem* system_ = nullptr;  // while registered (enabled and active); the engine outlives its objects
    int agentId_ = -1;             // crowd slot while placed
    bool warnedOffMesh_ = false;
    Vector3 lastPlaced_;  // where the agent last put the object (to notice other movers)
};

}  // namespace engine
