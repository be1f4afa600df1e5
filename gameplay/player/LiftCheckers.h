// The lift checkers on each character and the car pusher of the scene.
//
// `TempliftCheck` is the near-reach trigger: "TempForLiftingObj" is 1 while something liftable (tags "LiftableObj",
// "CarObj", "LiftableStreetProp") stays in it and 0 when one leaves. `CheckingWhichObjToLift` sits on the
// player's `LiftObjRef` and picks the lift candidate (`LiftableObj`, "CanLift" 1) among what stays in its wider
// trigger while the near trigger reports something: cars and liftable objects become the candidate and get the
// impact component; a street prop is made liftable first (rigid body of mass 1000, tag "LiftableObj") and becomes
// the candidate at a later report. Any liftable object leaving clears the candidate, whichever it was. In the
// intro level the first candidate asks for the lift help ("ShowingLiftIcon" 2) once.
//
// Each checker carries its own kinematic rigid body in content, so its trigger reports reach only the checker and
// not the character's own contact handler (a child collider of the character's body would widen the character's
// trigger to the checker's reach).
//
// `CollCheck` shoves any car that runs into its trigger along the forward direction of the pusher's root and arms
// the explosion of that car's next impact.
//
// Depends on engine/core, engine/physics, engine/prefs and engine/scene; on game code through the impact
// component CarScriptForDertroyotherObj.
#pragma once

#include "engine/core/Component.h"

namespace game {

class TempliftCheck : public engine::Behaviour {
    BT_OBJECT(TempliftCheck, engine::Behaviour)
public:
    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

class CheckingWhichObjToLift : public engine::Behaviour {
    BT_OBJECT(CheckingWhichObjToLift, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> LiftableObj;

    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    void IntroStep();
};

class CollCheck : public engine::Behaviour {
    BT_OBJECT(CollCheck, engine::Behaviour)
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

// True for the tags of things that can be lifted.
bool IsLiftableTag(const engine::GameObject& go);

}  // namespace game
