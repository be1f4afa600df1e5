/*
 * Hands each physics component type to the engine's registry through one function, which is the
 * place to add a new component. The base types Collider and Collider2D are registered ahead of the
 * shapes that go with them.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsModule() {
    Register<Rigidbody>();
    Register<Collider>();
    Register<BoxCollider>();
    Register<SphereCollider>();
    Register<CapsuleCollider>();
    Register<MeshCollider>();
    Register<Collider2D>();
    Register<BoxCollider2D>();
    Register<CircleCollider2D>();
}

}  // namespace engine
