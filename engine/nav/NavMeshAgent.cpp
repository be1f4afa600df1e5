/*
 * The agent's side of navigation: it registers with NavSystem while enabled and forwards requests
 * to the crowd in the NavWorld. agentId_ selects the path taken: at 0 or above the calls go
 * straight to the world, below 0 the agent is not placed and getters return fallback values.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavLog.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavWorld.h"

namespace engine {

void NavMeshAgent::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("speed", speed);
    r("angularSpeed", angularSpeed);
    r("acceleration", acceleration);
    r("stoppingDistance", stoppingDistance);
    r("radius", radius);
    r("height", height);
}

// The first agent enabled creates the NavSystem if the engine has none yet.
void NavMeshAgent::OnEnable() { Engine::Get().GetOrAddSubsystem<NavSystem>().Register(*this); }

void NavMeshAgent::OnDisable() {
    if (system_) system_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (agentId_ >= 0) return system_->world()->SetDestination(agentId_, target);  // placed: the common case
    NavSystem::Entry* e = system_ ? system_->Find(*this) : nullptr;
    if (!e) {
        Debug::LogWarning("{}: SetDestination on agent '{}' that is not enabled and active", nav::kNavLog,
                          name());
        return false;
    }
    // Place must come first: agentId_ is negative until it succeeds, and && stops before it is
    // used otherwise.
    return system_->Place(*this, *e) && system_->world()->SetDestination(agentId_, target);
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavSystem::Entry* e = system_ ? system_->Find(*this) : nullptr;
    if (!e) {
        Debug::LogWarning("{}: Warp on agent '{}' that is not enabled and active", nav::kNavLog, name());
        return false;
    }
    if (!system_->Place(*this, *e) || !system_->world()->Warp(agentId_, position)) return false;
    // Reads the position back from the world, since the agent lands on the navmesh near
    // `position`, not necessarily at it.
    if (updatePosition) transform().SetPosition(system_->world()->Position(agentId_));
    // Recorded so that the warp is not taken for a move by some other script.
    lastPlaced_ = transform().position();
    return true;
}

// agentId_ >= 0 implies a registered agent of a loaded world.
Vector3 NavMeshAgent::destination() const {
    if (agentId_ < 0 || !system_->world()->HasPath(agentId_)) return transform().position();
    return system_->world()->Destination(agentId_);
}

bool NavMeshAgent::hasPath() const { return agentId_ >= 0 && system_->world()->HasPath(agentId_); }

float NavMeshAgent::remainingDistance() const {
    // Infinity keeps a test such as remainingDistance() < 1 from reading an unplaced agent as
    // arrived.
    return agentId_ >= 0 ? system_->world()->RemainingDistance(agentId_) : Mathf::Infinity;
}

Vector3 NavMeshAgent::velocity() const {
    return agentId_ >= 0 ? system_->world()->Velocity(agentId_) : Vector3{};
}

}  // namespace engine
