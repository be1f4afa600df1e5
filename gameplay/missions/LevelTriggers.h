// Level triggers and scripted hazards a level places where its script needs them.
//
// CheckOnTrigger: the object named "WaterTank" entering completes task 2 and shows the home object and the
// water effect. CheckLevelFail: its carrier entering the collider named "LevelFail" shows the fail shot and
// loads "LevelFail" 2 s later. TriggerCheckForlevel17: an enemy (root object named "Enemy") reaching the guarded
// spot stops the stick, hides the HUD and radar, shows the fail camera and explosion and loads "LevelFail"
// 2.05 s later, once. MakeExplosion: its object explodes on hitting a "Road", costing the player 10 health
// within 5 units, once.
//
// A fail trigger claims the level's ending first (GameManagerScript::ClaimEnding): after a win, or while another
// ending runs, it does nothing. While the revive popup is open a fail trigger and its delayed load wait until the
// popup closes: the level never ends under it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CheckOnTrigger : public engine::Behaviour {
    BT_OBJECT(CheckOnTrigger, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> HomeObj, WaterEffectObj;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;
};

class CheckLevelFail : public engine::Behaviour {
    BT_OBJECT(CheckLevelFail, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> LevelFailCam, LevelFailTextOBj;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void StartFail();
    void CallLevelFail();
};

class TriggerCheckForlevel17 : public engine::Behaviour {
    BT_OBJECT(TriggerCheckForlevel17, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> Camera, Explosion, HudObj, MapObj, Helicopter;
    bool TempBool = true;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    void StartFail();
    void CallLevelFail();
};

class MakeExplosion : public engine::Behaviour {
    BT_OBJECT(MakeExplosion, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> Explosion, PlayerObj;
    float Dist = 0;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace game
