#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
physics::WorldImpl* WorldIfAny() {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? &w->impl() : nullptr;
}
}  // namespace

Collider::~Collider() {
    if (slot_ >= 0)
        if (auto* w = WorldIfAny()) w->RemoveCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().impl().AddCollider(*this); }
void Collider::OnDisable() {
    if (auto* w = WorldIfAny()) w->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (slot_ < 0) return;
    if (auto* w = WorldIfAny()) w->ColliderChanged(*this);
}

Bounds Collider::bounds() const {
    Bounds b{transform().position(), {}};
    auto* w = WorldIfAny();
    if (!w || slot_ < 0) return b;
    w->Flush();
    physics::ColliderRec* rec = w->Rec(*this);
    if (!rec || !rec->shape) return b;
    btVector3 mn, mx;
    rec->shape->getAabb(w->ColliderWorldTransform(*rec), mn, mx);
    return Bounds{physics::FromBt((mn + mx) * 0.5f), physics::FromBt((mx - mn) * 0.5f)};
}

Rigidbody* Collider::attachedRigidbody() const {
    auto* w = WorldIfAny();
    if (!w || slot_ < 0) return nullptr;
    w->Flush();
    physics::ColliderRec* rec = w->Rec(*this);
    return rec && rec->body ? rec->body->component : nullptr;
}

void Collider::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("isTrigger", isTrigger_);
}

void Collider::OnLoaded() { ShapeChanged(); }

}  // namespace engine
