// CarScriptForDertroyotherObj: the impact component of a street object or car that the player has struck or can
// lift (the player's contacts and the lift checker add it at run time). When the object collides it sets off the
// armed explosion (key "HaveTheExplosion", its child "Explosion1"), cracks a road ("RoadCrack" at the contact),
// knocks lamps, hydrants and cars away, fells an enemy (the object named "Enemy": pushed, -100 health,
// "FallDown1", its body frozen again 0.5 s later) and marks a truck (named "Truck": its tag turns "None" 0.2 s
// later). One second after the first impact with anything but the player or a car it removes itself; the lift
// checker adds a fresh one when the object becomes a lift candidate again.
//
// Every felled enemy and every hit truck is remembered in its own queue entry, so several hits within the delays
// each get their own timed step (all delays of one kind are equal, so the queue order is the due order). The
// component stays until the last remembered enemy is frozen. A remembered object destroyed before its step is
// skipped.
//
// Depends on engine/core, engine/physics, engine/anim, engine/data (the crack template), engine/prefs; on game
// code through EnemyBase (the health of a felled enemy).
#pragma once

#include "engine/core/Component.h"

#include <deque>

namespace game {

class CarScriptForDertroyotherObj : public engine::Behaviour {
    BT_OBJECT(CarScriptForDertroyotherObj, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> TempForStorinCol;   // the enemy felled last
    engine::Ref<engine::GameObject> TempForStorinCol1;  // the truck hit last

    // The impact component of `go`, added unless it already has one.
    static CarScriptForDertroyotherObj* AddTo(engine::GameObject& go);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // Timed steps, scheduled by name.
    void FreezeRigidBody();
    void MAkeTagFalse();
    void MakeThisFalse();
    // Sets off the armed explosion; no caller in code, available to scene events.
    void CallExplosion();

private:
    void Explode();
    std::deque<engine::Ref<engine::GameObject>> felled_;
    std::deque<engine::Ref<engine::GameObject>> trucks_;
};

}  // namespace game
