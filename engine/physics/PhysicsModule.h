// Registration of the physics module's components (Rigidbody, the colliders, the 2D picking colliders).
#pragma once

namespace engine {

// Registers every component of engine/physics with its fields (idempotent). Called from
// RegisterEngineModules.
void RegisterPhysicsModule();

}  // namespace engine
