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

void NavMeshAgent::OnEnable() { Engine::Get().GetOrAddSubsystem<NavSystem>().Register(*this); }

void NavMeshAgent::OnDisable() {
    if (auto* s = Engine::Get().GetSubsystem<NavSystem>()) s->Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    auto* s = registered_ ? Engine::Get().GetSubsystem<NavSystem>() : nullptr;
    NavSystem::Entry* e = s ? s->Find(*this) : nullptr;
    if (!e) {
        Debug::LogWarning("{}: SetDestination on agent '{}' that is not enabled and active", nav::kNavLog, name());
        return false;
    }
    if (!s->Place(*this, *e)) return false;
    return s->world()->SetDestination(agentId_, target);
}

bool NavMeshAgent::Warp(Vector3 position) {
    auto* s = registered_ ? Engine::Get().GetSubsystem<NavSystem>() : nullptr;
    NavSystem::Entry* e = s ? s->Find(*this) : nullptr;
    if (!e) {
        Debug::LogWarning("{}: Warp on agent '{}' that is not enabled and active", nav::kNavLog, name());
        return false;
    }
    if (!s->Place(*this, *e) || !s->world()->Warp(agentId_, position)) return false;
    if (updatePosition) transform().SetPosition(s->world()->Position(agentId_));
    lastPlaced_ = transform().position();
    return true;
}

namespace {
// The crowd of a placed agent, else null.
nav::NavWorld* WorldOf(int id) {
    if (id < 0 || !Engine::Exists()) return nullptr;
    auto* s = Engine::Get().GetSubsystem<NavSystem>();
    return s ? s->world() : nullptr;
}
}  // namespace

Vector3 NavMeshAgent::destination() const {
    nav::NavWorld* w = WorldOf(agentId_);
    return w && w->HasPath(agentId_) ? w->Destination(agentId_) : transform().position();
}

bool NavMeshAgent::hasPath() const {
    nav::NavWorld* w = WorldOf(agentId_);
    return w && w->HasPath(agentId_);
}

float NavMeshAgent::remainingDistance() const {
    nav::NavWorld* w = WorldOf(agentId_);
    return w ? w->RemainingDistance(agentId_) : Mathf::Infinity;
}

Vector3 NavMeshAgent::velocity() const {
    nav::NavWorld* w = WorldOf(agentId_);
    return w ? w->Velocity(agentId_) : Vector3{};
}

}  // namespace engine
