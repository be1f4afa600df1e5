// The truck-hit objective. `CountForTruckHit` sits on the target vehicle: every thrown object ("LiftableObj")
// that strikes it is one hit (left as smoke at the contact, retagged "None" so it counts once); enemy groups
// join as the count rises, and the hit that reaches `MaxCountForLevelCom` runs the level's final-hit rule once
// (destroy the target, complete task 1, show the key). Waves and the final hit fire when the count reaches or
// passes their figure, so two hits landing in one step skip nothing.
//
// `ObjectsHealthReducer` drains the target's health bar as the hits add up; `ActivateTruck` brings the target
// and its bar in when the player enters its trigger.
//
// Depends on engine/core, engine/physics, engine/data and engine/ui.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class CountForTruckHit : public engine::Behaviour {
    BT_OBJECT(CountForTruckHit, engine::Behaviour)
public:
    // Hits on the level's target, read by its health bar. Kept in the running game's state (one per Engine).
    static int& NoOfHits();

    int MaxCountForLevelCom = 5;
    engine::Ref<engine::GameObject> Truck;
    engine::Ref<engine::GameObject> MakeEnemy1Active, MakeEnemy2Active, MakeEnemy3Active, MakeEnemy4Active;
    engine::Ref<engine::GameObject> KeyObject, ExplosionEffect, Explosion;
    engine::Ref<engine::GameObject> Car1, Car2, Car3, Car4, Car5;
    engine::Ref<engine::GameObject> HelicopterObj, HelicopterObj1, HelicopterObj2;
    engine::Ref<engine::GameObject> HealthOfTheTruck;
    bool TempBoolForkey1 = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void MakeTruckFalse();

private:
    enum class Level { Other, Level9, Level10, Level11, Level12, Level15, Level19, Level20 };
    void FinalHit(engine::Vector3 at);
    void ShowKey();
    Level level_ = Level::Other;
    bool finalDone_ = false;
};

class ObjectsHealthReducer : public engine::Behaviour {
    BT_OBJECT(ObjectsHealthReducer, engine::Behaviour)
public:
    float StartingHealth = 5;
    float Temp = 0;
    engine::Ref<engine::Image> HealthBg;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

class ActivateTruck : public engine::Behaviour {
    BT_OBJECT(ActivateTruck, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> Truck, HealthOfTheTruck;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace game
