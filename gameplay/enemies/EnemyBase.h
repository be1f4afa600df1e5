// EnemyBase: what the two melee enemy components (`EnemyController`, `EnemyController1`) share: the
// configuration fields set in the scene, the body/agent/animator handles and the small physical operations of the
// hit reactions (free the body and push it, freeze it again, switch hit boxes). The behaviour itself lives in
// the two subclasses; this class has no frame update of its own.
//
// Dependency direction: gameplay/enemies uses engine/ and gameplay/player, gameplay/audio; nothing in engine/
// knows about it.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace game {

class PlayerController;

class EnemyBase : public engine::Behaviour {
    BT_OBJECT(EnemyBase, engine::Behaviour)
public:
    // Configuration (scene values).
    engine::Ref<engine::NavMeshAgent> navmesh;
    float HealthOfTheEnemy = 100;
    bool PlayerWithInRange = false;
    int MaxHitsTaken = 2;
    int RandomNumForPunchOrKick = 5;
    int RandmNoOfAtckHands = 5;
    int RandmNoOfAtckLegs = 5;
    float TimeForEnemyPunchAttck = 2.4f;
    float TimeForEnemyKickAttck = 2.4f;
    float TimeForEnemyAttckWhenIdle1 = 1.5f;
    int TimeToMakePlayerRangeTrue = 2;

    // Run-time state.
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::Animator> PlayerAnimator;
    engine::Ref<engine::Animator> m_Animator;
    float DistanceBtPlayer = 0;
    bool TempForStorePlayerInRange = false;
    bool IsPlayerDead = false;  // this enemy is dead
    bool PunchAttack = false, KickAttack = false;
    bool TempBoolForPunchAttack = true, TempBoolForKickAttack = true;
    bool TempBoolFrMkngPunchAtlFalse = true, TempBoolFrMkngKickAtlFalse = true;
    int PunchingValue = 0, KickValue = 0;
    int CountForNoOfHits = 0;
    bool TempBoolForPlayerClose1 = true;
    bool TempBoolForHit = true, TempBoolForResponce = true;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // Timed routines of both enemies, registered once here by name; each enemy kind has its own rules for them.
    virtual void AttackThePlayer() = 0;
    virtual void CountForPlayerClose1() = 0;
    virtual void MakeEnemyToPlayer() = 0;
    virtual void MakePunchFalse() = 0;
    virtual void MakeKickFalse() = 0;
    virtual void MakePlayerWithinrangeTrue() = 0;
    virtual void StopNavMesh() = 0;
    virtual void FallFunction() = 0;

    // Timed routines shared by both enemies.
    void PunchAttak();
    void KickAttackFun();
    void MakeTempBoolTrue();
    void FreezeRigidBody();

protected:
    // The player's animator is in `state` on layer 0.
    bool PlayerIn(std::string_view state) const;
    bool PlayerInPunch() const;  // "Punch1" .. "Punch5"
    bool PlayerInKick() const;   // "Kick1" .. "Kick3"
    bool SelfIn(std::string_view state) const;
    void CrossFade(const std::string& state);
    void SetAnimInt(const char* param, int v);
    // Frees the body (no constraints, not kinematic), pushes it along the player's forward direction and
    // schedules FreezeRigidBody 0.5 s later, as every knock-back of both enemies does.
    void FreeAndPush(float impulse);
    // A hit reaction closes the reaction gate; MakeTempBoolTrue reopens it 0.8 s later.
    void CloseHitGate();
    void AgentStop();
    void AgentGo(engine::Vector3 destination);
    void LookAtFlat(engine::Vector3 point);  // turn to face a point
    void LookAtPlayer();
    engine::Vector3 PlayerForward() const;
    PlayerController* PlayerComponent() const;
    // A punch or kick combo step: advance once the running animation is past its middle, cross-fade, wrap.
    void ComboStep(int& counter, const char* prefix, int limit);
    // Called every frame: starts a running burst's repeating strikes and schedules its end, once per burst.
    void ScheduleBursts();
    // The part of a burst's end both enemies share: the repeating strike stops and "CanAttack" drops.
    void EndPunchBurst();
    void EndKickBurst();
    // Re-finds "Player" and its animator when the handles went null (the character was switched).
    void RefreshPlayer();
    float DistanceTo(const engine::Transform& t) const;
    // Player hit boxes count only when they belong to the active player's own object tree.
    bool IsPlayerHitBox(const engine::Collider& other) const;
    // What a contact of one of the player's boxes lands: a punch (a "Hands" box while the player punches), a
    // kick ("Legs" while it kicks) or nothing. Each of the player's swings (PlayerController::SwingCount) lands
    // once: it meets the enemy through many collider pairs at once (both hands, the capsule and up to six hit
    // boxes, each a pair of its own), and each pair would otherwise count as a hit of its own. `stamina` gets
    // the damage of a landing strike.
    enum class Strike { None, Punch, Kick };
    Strike Landing(const engine::Collider& other, float& stamina);
    // The body no longer blocks anyone: its solid colliders (the capsule on the root) are switched off. Used once
    // the body lies dead and kinematic, so it cannot fall through the ground.
    void StopBlocking();
    static constexpr float kTransition = 0.25f;

private:
    int lastSwingTaken_ = -1;
};

}  // namespace game
