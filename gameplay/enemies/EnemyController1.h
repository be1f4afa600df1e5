// EnemyController1: the simpler melee enemy. Same fields, routines and rules as EnemyController except that it
// can run away between two escape points, shares "ThePlayerISAttacked", "NormalFall" and
// "RunningAwayFromPlayer" with every enemy of its kind through preference keys, is not counted in the kill
// count, and has no hit flashes, hit sounds, per-frame super-power blast, runner or tutorial mode.
//
// The damage its hits deal to the player is its own `StaminaOfTheEnemy` (a scene value, like the main enemy's),
// which the player's contact handler reads from either kind of enemy.
#pragma once

#include "gameplay/enemies/EnemyBase.h"

namespace game {

class EnemyController1 : public EnemyBase {
    BT_OBJECT(EnemyController1, EnemyBase)
public:
    float StaminaOfTheEnemy = 1;
    engine::Ref<engine::Transform> ToMovePos1, ToMovePos2;
    float PlayerDistanceToTempPos1 = 0, PlayerDistanceToTempPos2 = 0;
    int RandomNumForAthOrRun = 5;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    void AttackThePlayer() override;
    void CountForPlayerClose1() override;
    void MakeEnemyToPlayer() override;
    void MakePunchFalse() override;
    void MakeKickFalse() override;
    void MakePlayerWithinrangeTrue() override;
    void StopNavMesh() override;
    void FallFunction() override;
    void RunAwayFromThePLayer();

private:
    // The landing of a punch or kick of the player, once per swing.
    void TakeHit(engine::Collider& other);
    void Die();
    // Answer roll after a hit: below the threshold attacks, above runs away, equal does nothing.
    void Answer(int threshold);
};

}  // namespace game
