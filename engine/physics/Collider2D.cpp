#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

Collider2D::~Collider2D() {
    if (slot_ >= 0)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().Remove2D(*this);
}

void Collider2D::OnEnable() { PhysicsWorld::Get().impl().Add2D(*this); }
void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().Remove2D(*this);
}

void Collider2D::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("offset", offset_);
}

}  // namespace engine
