#include "gameplay/enemies/EnemyController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerKeys.h"

#include <limits>

namespace game {

using engine::PlayerPrefs;
using engine::Vector3;

namespace {
struct EnemyCountState {
    int NoOfEnemiesDead = 0;
};
}  // namespace

int& EnemyController::NoOfEnemiesDead() { return engine::Engine::Get().State<EnemyCountState>().NoOfEnemiesDead; }

void EnemyController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("StaminaOfTheEnemy", StaminaOfTheEnemy);
    r("RunAwayToTar", RunAwayToTar);
    r("IntroLevel", IntroLevel);
    r("ToToWaitIdle", ToToWaitIdle);
    r("ColliderObj1", ColliderObj1);
    r("ColliderObj2", ColliderObj2);
    r("ColliderObj3", ColliderObj3);
    r("ColliderObj4", ColliderObj4);
    r("ColliderObj5", ColliderObj5);
    r("ColliderObj6", ColliderObj6);
}

void EnemyController::RegisterMethods(engine::MethodTable& m) {
    m.Add("MakeToAttack", &EnemyController::MakeToAttack);
    m.Add("MakeSoundBoolTrue", &EnemyController::MakeSoundBoolTrue);
    m.Add("FallFunction1", &EnemyController::FallFunction1);
    m.Add("MakeColliderfalse", &EnemyController::MakeColliderfalse);
}

void EnemyController::Start() {
    Player = engine::GameObject::Find("Player");
    PlayerAnimator = Player ? Player->GetComponent<engine::Animator>() : nullptr;
    m_Animator = GetComponent<engine::Animator>();
    TempForStorePlayerInRange = PlayerWithInRange;

    IsPlayerDead = false;
    PunchAttack = false;
    PunchingValue = 0;
    KickValue = 0;
    TempBool = FallAndGetUpBool = TempBoolForSound = TempBoolForPunchAttack = TempBoolForKickAttack = true;
    TempBoolForHit = TempBoolForResponce = TempBoolForPlayerClose1 = TempToWait = true;
    TempBoolFrMkngPunchAtlFalse = TempBoolFrMkngKickAtlFalse = true;
    ThePlayerISAttacked = 0;
    NormalFall = 0;

    if (RunAwayToTar) {
        TargetObj = engine::GameObject::Find("TargetObj");
        Player = engine::GameObject::Find("Player");
    }
    PlayerPrefs::SetInt(PlayerKeys::CanAttack, 0);

    // An enemy switched on in the middle of a level (by an activation zone) must not act on a distance of 0 in
    // its first frame: measure the real one now. Without a player there is nothing near.
    DistanceBtPlayer = Player ? DistanceTo(Player->transform()) : std::numeric_limits<float>::infinity();
}

void EnemyController::Update() {
    // Forced throw: a player carrying something close by throws it. The "ThrowFunction" message goes straight
    // to the player's controller (its only receiver): asked every frame by every enemy near, it must not cost a
    // look-up by name each time.
    if (DistanceBtPlayer < 4 && PlayerPrefs::GetInt(PlayerKeys::LiftedTheObject) == 1)
        if (PlayerController* p = PlayerComponent()) p->ThrowFunction();
    // Find the player (and its animator) while the handles are empty: it may wake after this enemy.
    RefreshPlayer();
    // Super-power blast.
    if (PlayerIn("SuperPower") && DistanceBtPlayer < 8) SuperPowerBlast();
    // Hit boxes are off while lying on the ground.
    bool fallen = SelfIn("FallDown1") || SelfIn("FallDown2") || SelfIn("FallDown3");
    if (fallen)
        SetHitBoxes(1, 3, false);
    else if (!IsPlayerDead)
        SetHitBoxes(1, 3, true);
    // Runner: an enemy sent to a target runs there.
    if (RunAwayToTar && !IsPlayerDead && TargetObj) {
        AgentGo(TargetObj->transform().position());
        SetAnimInt("RunValue", 1);
    }
    // Attack aim: an attacking player next to this enemy turns towards it (horizontally).
    if ((PlayerInPunch() || PlayerInKick() || PlayerIn("SuperPower")) && DistanceBtPlayer < 1 && Player) {
        Vector3 me = transform().position();
        Player->transform().LookAt(Vector3{me.x, Player->transform().position().y, me.z});
    }
    // The distance every later decision of this frame uses.
    if (Player) DistanceBtPlayer = DistanceTo(Player->transform());
    // Death.
    if (HealthOfTheEnemy <= 0 && TempBool) DeathSequence();
    // Start a running attack burst's strikes.
    ScheduleBursts();
    // Close-range decision: wait, or attack once the player is in range.
    if (DistanceBtPlayer < 1 && TempBoolForPlayerClose1 && PlayerPrefs::GetInt(PlayerKeys::PlayerAttacking) == 0) {
        if (!PlayerWithInRange) {
            Invoke(&EnemyController::CountForPlayerClose1, TimeForEnemyAttckWhenIdle1);
        } else if (TempToWait) {
            if (PlayerPrefs::GetInt(PlayerKeys::CanShowPunchHelp) == 0)
                PlayerPrefs::SetInt(PlayerKeys::CanShowPunchHelp, 1);
            engine::Debug::Log("Attack");
            Invoke(&EnemyController::AttackThePlayer, 0);
            TempToWait = false;
        }
        TempBoolForPlayerClose1 = false;
    }
    // An attacking player cancels the pending idle attack.
    if (PlayerPrefs::GetInt(PlayerKeys::PlayerAttacking) == 1) CancelInvoke(&EnemyController::CountForPlayerClose1);
    // Face a player within arm's reach.
    if (DistanceBtPlayer < 1) LookAtPlayer();
    // Chase: the chase step runs every frame, 0.1 s behind.
    if (PlayerWithInRange) Invoke(&EnemyController::MakeEnemyToPlayer, 0.1f);
    // Chase pause after a hit.
    if (ThePlayerISAttacked >= 1 && PlayerWithInRange && !IsPlayerDead) {
        if (TempForStorePlayerInRange) PlayerWithInRange = false;
        ThePlayerISAttacked = 0;
        Invoke(&EnemyController::MakePlayerWithinrangeTrue, static_cast<float>(TimeToMakePlayerRangeTrue));
    }
    // Guard stand.
    if (!PlayerWithInRange && DistanceBtPlayer > 1 && NormalFall == 0 && !IsPlayerDead && !RunAwayToTar) {
        SetAnimInt("RunValue", 2);
        AgentStop();
    }
    // Counter-attack after a knock-down.
    if (NormalFall == 1 && !FrameStepsAfterNormalFall()) return;
    // Close guard stop.
    if (NormalFall == 0 && !PlayerWithInRange && !IsPlayerDead && !RunAwayToTar && DistanceBtPlayer < 1) AgentStop();
}

// The counter-attack after a knock-down; false when the update stops here.
bool EnemyController::FrameStepsAfterNormalFall() {
    if (TempForStorePlayerInRange || IsPlayerDead) return false;
    if (DistanceBtPlayer > 1 && Player) {
        AgentGo(Player->transform().position());
        SetAnimInt("RunValue", 1);
    }
    if (DistanceBtPlayer < 1) {
        AttackThePlayer();
        SetAnimInt("RunValue", 2);
        NormalFall = 0;
        return true;
    }
    return false;
}

void EnemyController::AttackThePlayer() {
    if (IsPlayerDead || IntroLevel) return;
    int r = engine::Random::Range(1, 10);
    if (r > RandomNumForPunchOrKick)
        PunchAttack = true;
    else
        KickAttack = true;
    PlayerPrefs::SetInt(PlayerKeys::CanAttack, 1);
    CountForNoOfHits = 0;
}

void EnemyController::CountForPlayerClose1() { AttackThePlayer(); }

void EnemyController::MakeEnemyToPlayer() {
    // A dead enemy must not slide after the player: its queued chase steps only keep it stopped.
    if (IsPlayerDead) {
        AgentStop();
        return;
    }
    if (DistanceBtPlayer > 1 && FallAndGetUpBool && Player) {
        AgentGo(Player->transform().position());
        LookAtPlayer();
        SetAnimInt("RunValue", 1);
    }
    if (DistanceBtPlayer < 1 && !RunAwayToTar) {
        SetAnimInt("RunValue", 2);
        AgentStop();
    }
}

void EnemyController::MakePunchFalse() {
    EndPunchBurst();
    Invoke(&EnemyController::MakeToAttack, static_cast<float>(ToToWaitIdle));
}

void EnemyController::MakeKickFalse() {
    EndKickBurst();
    Invoke(&EnemyController::MakeToAttack, static_cast<float>(ToToWaitIdle));
}

void EnemyController::MakeToAttack() {
    TempBoolForPlayerClose1 = true;
    TempToWait = true;
}

void EnemyController::MakePlayerWithinrangeTrue() {
    PlayerWithInRange = true;
    ThePlayerISAttacked = 0;
}

void EnemyController::StopNavMesh() {
    TempBoolForPlayerClose1 = true;
    AgentStop();
    SetAnimInt("RunValue", 2);
}

void EnemyController::MakeSoundBoolTrue() { TempBoolForSound = true; }
void EnemyController::FallFunction() { NormalFall = 1; }
void EnemyController::FallFunction1() { FallAndGetUpBool = true; }

void EnemyController::SetHitBoxes(int first, int last, bool on) {
    const engine::Ref<engine::GameObject>* boxes[] = {&ColliderObj1, &ColliderObj2, &ColliderObj3,
                                                      &ColliderObj4, &ColliderObj5, &ColliderObj6};
    for (int i = first; i <= last; ++i)
        if (*boxes[i - 1])
            if (auto* c = (*boxes[i - 1])->GetComponent<engine::BoxCollider>()) c->SetEnabled(on);
}

void EnemyController::SuperPowerBlast() {
    PlayerWithInRange = false;
    AgentStop();
    if (PlayerController* p = PlayerComponent()) HealthOfTheEnemy -= 50 * p->StaminaOfThePlayer;
    CrossFade("FallDown" + std::to_string(engine::Random::Range(1, 4)));
    FreeAndPush(550);
}

void EnemyController::Flash(const char* anchor) {
    engine::GameObject* at = engine::GameObject::Find(anchor);
    if (!at) return;  // a missing anchor only skips the flash
    if (engine::GameObject* tpl = engine::Resources::Load<engine::GameObject>("HitEffect1Flash").get())
        engine::Instantiate(*tpl, at->transform().position(), engine::Quaternion::identity());
}

void EnemyController::OnTriggerEnter(engine::Collider& other) {
    // Only the active player's own hit boxes count: an enemy's hands touching another enemy are no punch.
    if (!IsPlayerHitBox(other)) return;
    // The player's hands during a super power count as an attack on this enemy.
    if (other.CompareTag("Hands") && PlayerIn("SuperPower")) ThePlayerISAttacked = 1;
    TakeHit(other);
}

void EnemyController::OnTriggerStay(engine::Collider& other) {
    // A hand or foot that is already inside the enemy when the swing starts (a player walking into it, a kick's
    // leg boxes switched on at close range) never enters again: the swing lands while they stay.
    if (IsPlayerHitBox(other)) TakeHit(other);
}

void EnemyController::TakeHit(engine::Collider& other) {
    float stamina = 0;
    const Strike strike = Landing(other, stamina);
    const bool punch = strike == Strike::Punch, kick = strike == Strike::Kick;
    if (!punch && !kick) return;

    // Punch hit.
    if (punch) {
        if (TempBoolForSound) {
            if (SoundController::Static()) SoundController::Static()->PlayPunchSound();
            TempBoolForSound = false;
            Invoke(&EnemyController::MakeSoundBoolTrue, 0.35f);
        }
        RunAwayToTar = false;
        ThePlayerISAttacked = 1;
        int n = engine::Random::Range(1, 4);
        if (TempBoolForHit) {
            CrossFade("HitResponce" + std::to_string(n));
            CloseHitGate();
        }
        ++CountForNoOfHits;
        HealthOfTheEnemy -= stamina;
        if (CountForNoOfHits > MaxHitsTaken && TempBoolForResponce && !IntroLevel) {
            engine::Debug::Log("EnemyAttacks");
            int r = engine::Random::Range(1, 10);
            if (r != RandmNoOfAtckHands) AttackThePlayer();
            TempBoolForResponce = false;
        }
    }
    // Kick hit.
    if (kick) {
        if (TempBoolForSound) {
            if (SoundController::Static()) SoundController::Static()->PlayPunchSound();
            TempBoolForSound = false;
            Invoke(&EnemyController::MakeSoundBoolTrue, 0.5f);
        }
        RunAwayToTar = false;
        ThePlayerISAttacked = 1;
        int n = engine::Random::Range(1, 4);
        if (TempBoolForHit) {
            CancelInvoke(&EnemyController::FallFunction1);
            FallAndGetUpBool = false;
            Invoke(&EnemyController::FallFunction, 2.0f);
            Invoke(&EnemyController::FallFunction1, 2.5f);
            CrossFade("FallDown" + std::to_string(n));
            FreeAndPush(2800);
            CloseHitGate();
        }
        ++CountForNoOfHits;
        HealthOfTheEnemy -= stamina;
        if (CountForNoOfHits > MaxHitsTaken && TempBoolForResponce && !IntroLevel) {
            int r = engine::Random::Range(1, 10);
            if (r != RandmNoOfAtckLegs) AttackThePlayer();
            TempBoolForResponce = false;
        }
        FreeAndPush(25);
    }
    // Punch flash.
    if (punch) {
        if (PlayerIn("Punch1") || PlayerIn("Punch4"))
            Flash("RightHandEffect");
        else
            Flash("LeftHandEffect");
    }
    // Kick flash.
    if (kick) Flash("RightLegEffect");
}

void EnemyController::DeathSequence() {
    ++NoOfEnemiesDead();
    IsPlayerDead = true;
    SetAnimInt("DeadValue", 1);
    PlayerPrefs::SetInt(PlayerKeys::CanAttack, 0);
    Invoke(&EnemyController::StopNavMesh, 0.1f);
    if (SoundController::Static()) SoundController::Static()->PlayEnemyDieSund();
    Invoke(&EnemyController::MakeColliderfalse, 2.0f);
    TempBool = false;
}

void EnemyController::MakeColliderfalse() {
    SetHitBoxes(1, 6, false);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    // The body has fallen by now; left standing, its capsule would wall the street off for good.
    StopBlocking();
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) engine::Destroy(agent);
    // The body stays with its animator in the dead state; other scripts recognise the death by the missing
    // controller. Destroying it also drops every call it still had queued.
    engine::Destroy(this);
}

}  // namespace game
