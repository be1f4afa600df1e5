// EnemyController: the melee enemy. Each frame it measures the player, decides between standing guard, chasing,
// running for a scripted goal and attacking in bursts, and reacts to the player's hits with flinches,
// knock-downs, answer attacks and, at zero health, the death sequence. A swing of the player lands once per
// enemy (see EnemyBase::Landing), on entry of its hand or foot or while one stays inside. Two seconds after
// the death the controller removes itself and the fallen body stops blocking the way. Timed steps are public
// methods scheduled by name (each queued call runs; a removed controller's queued calls never run, because
// invokes die with their component).
//
// Shared preference keys: "CanAttack" (1 while any enemy's burst runs; a single flag for all enemies),
// "PlayerAttacking" (read), "LiftedTheObject" (read), "CanShowPunchHelp" (0 -> 1).
// Animator: ints "RunValue" (1 run, 2 stand) and "DeadValue" (1 dead); states "Punch1".."Punch5",
// "Kick1".."Kick3", "HitResponce1".."3", "FallDown1".."3".
#pragma once

#include "gameplay/enemies/EnemyBase.h"

namespace game {

class EnemyController : public EnemyBase {
    BT_OBJECT(EnemyController, EnemyBase)
public:
    // Kill count of the current level: +1 at each death; reset by the mission manager. Kept in the running
    // game's state (one per Engine).
    static int& NoOfEnemiesDead();

    // Configuration (scene values).
    float StaminaOfTheEnemy = 1;
    bool RunAwayToTar = false;
    bool IntroLevel = false;
    int ToToWaitIdle = 2;
    engine::Ref<engine::GameObject> ColliderObj1, ColliderObj2, ColliderObj3, ColliderObj4, ColliderObj5,
        ColliderObj6;

    // Run-time state.
    engine::Ref<engine::GameObject> TargetObj;
    bool TempToWait = true;
    int ThePlayerISAttacked = 0;
    int NormalFall = 0;
    bool FallAndGetUpBool = true;
    bool TempBool = true;  // the death sequence has not run yet
    bool TempBoolForSound = true;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    // Timed routines.
    void AttackThePlayer() override;
    void CountForPlayerClose1() override;
    void MakeEnemyToPlayer() override;
    void MakePunchFalse() override;
    void MakeKickFalse() override;
    void MakeToAttack();
    void MakePlayerWithinrangeTrue() override;
    void StopNavMesh() override;
    void MakeSoundBoolTrue();
    void FallFunction() override;
    void FallFunction1();
    void MakeColliderfalse();

    // The super-power blast (called by the frame update while the player is in "SuperPower" within 8 units).
    void SuperPowerBlast();

private:
    // The landing of a punch or kick of the player, once per swing.
    void TakeHit(engine::Collider& other);
    void DeathSequence();
    void SetHitBoxes(int first, int last, bool on);
    void Flash(const char* anchor);
    bool FrameStepsAfterNormalFall();
};

}  // namespace game
