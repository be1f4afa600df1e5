// PhysicsWorld: the physics part of an Engine (a Subsystem) on Bullet. Created on demand by the first
// collider, rigidbody or Physics call (Engine::Get().GetOrAddSubsystem<PhysicsWorld>()); game code talks to
// it through the components and Physics/Physics2D, never directly.
//
// One physics step (Subsystem::FixedStep, fixedDeltaTime of scaled time; none while the time scale is 0):
//   1. colliders and bodies added, removed or switched since the last step are (re)built;
//   2. transforms moved from code are taken over: static colliders and triggers move there, kinematic bodies
//      sweep there, dynamic bodies are teleported there;
//   3. the forces, impulses and MovePosition/MoveRotation requests collected since the last step are applied;
//   4. Bullet advances one step of dt;
//   5. every awake dynamic body writes its pose to its transform (so do kinematic bodies moved by
//      MovePosition);
//   6. contact reports are computed from the step's contacts and delivered.
//
// Report delivery order (fixed, so runs repeat exactly): pairs are ordered by the step in which they began to
// touch; pairs that began in the same step by the ids of their two colliders (ids count up as colliders enter
// the world). Each pair gives Enter in its first step, Stay in every later step and Exit in the first step in
// which it no longer touches; for each pair, the side whose collider entered the world first is told first,
// its collider's object before its rigidbody's object, components in their order on the object. A report is
// dropped when, by its turn, one of its two colliders has left the world (an earlier callback disabled or
// destroyed it). Reports go to every component of an active receiving object, enabled or not (callbacks may
// re-enable a script), except the engine's own physics components and the Transform.
//
// Determinism: one Bullet world per Engine, filled and stepped in the same order for the same inputs, gives
// bit-identical results.
#pragma once

#include "engine/core/Engine.h"

#include <memory>

namespace engine {

namespace physics {
struct WorldImpl;
}

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current Engine's physics world (created on first use).
    static PhysicsWorld& Get();
    // The current Engine's physics world if it exists (null otherwise, or when there is no Engine).
    static PhysicsWorld* Find();

    void FixedStep(float dt) override;
    void OnReparented(GameObject& go) override;

    // Steps taken so far (for tests and tools).
    int stepCount() const;

    physics::WorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<physics::WorldImpl> impl_;
};

}  // namespace engine
