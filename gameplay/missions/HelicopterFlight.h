// HelicopterFlight: how the target helicopter of the helicopter levels flies. It hovers low over the street,
// just above head height so that objects the player throws can reach it, and patrols back and forth between
// `PointA` and `PointB` at `Speed`, bobbing by `Bob` metres and turning its nose into the way it flies. The
// body is a kinematic rigidbody moved by MovePosition, so thrown objects strike it through physics and its
// `CountForTruckHit` counts them.
//
// From the first hit on it trails `DamageSmoke`. Once the hits reach the objective's final figure the
// objective has blown it up (renderers off, rotor gone, explosion shown): it stops where it is and switches
// its colliders off, so nothing bumps into an invisible wreck.
//
// Depends on engine/core and engine/physics; on game code through CountForTruckHit.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CountForTruckHit;

class HelicopterFlight : public engine::Behaviour {
    BT_OBJECT(HelicopterFlight, engine::Behaviour)
public:
    engine::Vector3 PointA, PointB;  // world positions of the patrol's two ends
    float Speed = 2.5f;               // metres a second along the patrol
    float Bob = 0.25f;                // metres up and down
    float TurnSpeed = 90;             // degrees a second
    engine::Ref<engine::GameObject> DamageSmoke;  // shown from the first hit on
    engine::Ref<CountForTruckHit> Target;          // the hit objective on this helicopter

    void Start() override;
    void FixedUpdate() override;
    void Reflect(engine::Reflector& r) override;

    bool Downed() const { return downed_; }

private:
    void GoDown();

    engine::Ref<engine::Rigidbody> body_;
    float travelled_ = 0;  // metres along the patrol, 0 .. 2 * length (there and back)
    float clock_ = 0;
    bool downed_ = false;
};

}  // namespace game
