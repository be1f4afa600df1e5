/*
 * Update drives the enemy: it measures distances, deals with death first, queues one close-range
 * decision when the player is within 1 unit, then steers or stops the agent. PlayerWithInRange is
 * the live chase switch, while TempForStorePlayerInRange remembers whether the enemy is a chaser
 * or a guard, so a pause can clear the first without losing the second. Trigger callbacks lower
 * health, play reactions and may answer at once, but death and the chase pause wait for the next
 * Update. A run-away ends in StopNavMesh, which arms the close-range decision again.
 */
#include "gameplay/enemies/EnemyController1.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerKeys.h"

#include <limits>

namespace game {

using engine::PlayerPrefs;
using engine::Vector3;

namespace {
// Raised when the player hits an enemy of this kind, not when the player is hit; Update consumes
// it as the chase pause.
constexpr const char* kAttacked = "ThePlayerISAttacked";
constexpr const char* kNormalFall = "NormalFall";
constexpr const char* kRunningAway = "RunningAwayFromPlayer";
}  // namespace

void EnemyController1::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("StaminaOfTheEnemy", StaminaOfTheEnemy);
    r("Player", Player);
    r("PlayerAnimator", PlayerAnimator);
    r("ToMovePos1", ToMovePos1);
    r("ToMovePos2", ToMovePos2);
    r("RandomNumForAthOrRun", RandomNumForAthOrRun);
}

void EnemyController1::RegisterMethods(engine::MethodTable& m) {
    m.Add("RunAwayFromThePLayer", &EnemyController1::RunAwayFromThePLayer);
}

void EnemyController1::Start() {
    m_Animator = GetComponent<engine::Animator>();
    TempForStorePlayerInRange = PlayerWithInRange;
    IsPlayerDead = false;
    PunchAttack = KickAttack = false;
    PunchingValue = KickValue = 0;
    TempBoolForPunchAttack = TempBoolForKickAttack = TempBoolForHit = TempBoolForResponce = true;
    TempBoolForPlayerClose1 = TempBoolFrMkngPunchAtlFalse = TempBoolFrMkngKickAtlFalse = true;
    // Preferences outlive a scene, so a 1 left from earlier play would otherwise start a pause, a
    // counter-attack or a run-away state in the first frames.
    PlayerPrefs::SetInt(kAttacked, 0);
    PlayerPrefs::SetInt(kNormalFall, 0);
    PlayerPrefs::SetInt(kRunningAway, 0);
    // Measure the real distance now, so a first frame never acts on 0.
    DistanceBtPlayer = Player ? DistanceTo(Player->transform()) : std::numeric_limits<float>::infinity();
}

void EnemyController1::Update() {
    if (IsPlayerDead) return;  // removed at the end of this frame
    RefreshPlayer();
    // Without a player the last distance stays in force, starting from the infinity set in Start,
    // which keeps the close-range branches off.
    if (Player) DistanceBtPlayer = DistanceTo(Player->transform());
    // These two hold this enemy's own distance to its escape points, not the player's;
    // RunAwayFromThePLayer chooses its goal from them.
    if (ToMovePos1) PlayerDistanceToTempPos1 = DistanceTo(*ToMovePos1);
    if (ToMovePos2) PlayerDistanceToTempPos2 = DistanceTo(*ToMovePos2);

    if (HealthOfTheEnemy <= 0) {
        Die();
        return;
    }
    ScheduleBursts();
    // The gate lets one decision be queued per approach instead of one per frame. A guard waits
    // and then rolls between attack and flight; a chaser attacks without a roll.
    if (DistanceBtPlayer < 1 && TempBoolForPlayerClose1 && PlayerPrefs::GetInt(PlayerKeys::PlayerAttacking) == 0) {
        if (!PlayerWithInRange)
            Invoke(&EnemyController1::CountForPlayerClose1, TimeForEnemyAttckWhenIdle1);
        else
            Invoke(&EnemyController1::AttackThePlayer, 0);
        TempBoolForPlayerClose1 = false;
    }
    if (PlayerPrefs::GetInt(PlayerKeys::PlayerAttacking) == 1) CancelInvoke(&EnemyController1::CountForPlayerClose1);
    if (DistanceBtPlayer < 1) LookAtPlayer();
    // Queued on every chasing frame, so steering trails by 0.1 seconds and calls already queued
    // still run shortly after the chase switch goes off.
    if (PlayerWithInRange) Invoke(&EnemyController1::MakeEnemyToPlayer, 0.1f);
    // Chase pause: the first enemy of this kind that updates takes the pause for a hit on any of them.
    if (PlayerPrefs::GetInt(kAttacked) >= 1 && PlayerWithInRange) {
        engine::Debug::Log("Executing");
        if (TempForStorePlayerInRange) PlayerWithInRange = false;
        PlayerPrefs::SetInt(kAttacked, 0);
        Invoke(&EnemyController1::MakePlayerWithinrangeTrue, static_cast<float>(TimeToMakePlayerRangeTrue));
    }
    // Standing still is allowed only while no counter-attack or run-away is under way; otherwise
    // this would stop the agent that those moves have just sent off.
    bool calm = PlayerPrefs::GetInt(kNormalFall) == 0 && PlayerPrefs::GetInt(kRunningAway) == 0;
    if (!PlayerWithInRange && DistanceBtPlayer > 1 && calm) {
        SetAnimInt("RunValue", 2);
        AgentStop();
    }
    // Counter-attack after a knock-down (or after the player's super power ran its course).
    if (PlayerPrefs::GetInt(kNormalFall) == 1 && !TempForStorePlayerInRange) {
        if (DistanceBtPlayer > 1 && Player) {
            AgentGo(Player->transform().position());
            SetAnimInt("RunValue", 1);
        }
        // The key stays 1 through the approach and is cleared on arrival. As it is shared, the
        // first guard to get within 1 unit ends the counter-attack for the others too.
        if (DistanceBtPlayer < 1) {
            AttackThePlayer();
            SetAnimInt("RunValue", 2);
            PlayerPrefs::SetInt(kNormalFall, 0);
        }
    }
    // Read again because the block above may have cleared the key: at distance 0.8 with NormalFall
    // 1, the earlier value was false, but this one can be true and stops the agent in the same
    // frame.
    calm = PlayerPrefs::GetInt(kNormalFall) == 0 && PlayerPrefs::GetInt(kRunningAway) == 0;
    if (calm && !PlayerWithInRange && DistanceBtPlayer < 1) AgentStop();
}

void EnemyController1::Die() {
    // Removal comes only at the end of the frame, so this flag keeps trigger callbacks and direct
    // calls from acting on a dead enemy until then.
    IsPlayerDead = true;
    SetAnimInt("DeadValue", 1);
    // Not counted, no sound, "CanAttack" left alone; the controller, body and agent go at once.
    if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body);
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) engine::Destroy(agent);
    // Without its body the capsule would stand on as a static wall; the fallen body lets the player by.
    StopBlocking();
    engine::Destroy(this);
}

void EnemyController1::AttackThePlayer() {
    if (IsPlayerDead) return;
    // With RandomNumForPunchOrKick at 5, a roll of 7 punches and a roll of 5 kicks. This only sets
    // flags and plays no animation itself.
    if (engine::Random::Range(1, 10) > RandomNumForPunchOrKick)
        PunchAttack = true;
    else
        KickAttack = true;
    PlayerPrefs::SetInt(PlayerKeys::CanAttack, 1);
    CountForNoOfHits = 0;
}

void EnemyController1::CountForPlayerClose1() {
    // A higher RandomNumForAthOrRun means more attacks: at the default 5, a roll of 5 attacks and
    // a roll of 6 runs away.
    if (engine::Random::Range(1, 10) <= RandomNumForAthOrRun)
        AttackThePlayer();
    else
        RunAwayFromThePLayer();
}

void EnemyController1::MakeEnemyToPlayer() {
    if (IsPlayerDead) {
        AgentStop();
        return;
    }
    // Uses the distance from the latest Update. At exactly 1 neither branch applies, so the agent
    // and animation stay as they are.
    if (DistanceBtPlayer > 1 && Player) {
        AgentGo(Player->transform().position());
        LookAtPlayer();
        SetAnimInt("RunValue", 1);
    }
    if (DistanceBtPlayer < 1) {
        SetAnimInt("RunValue", 2);
        AgentStop();
    }
}

// No cool-down after a burst: the close-range decision is armed again at once.
void EnemyController1::MakePunchFalse() { EndPunchBurst(); }
void EnemyController1::MakeKickFalse() { EndKickBurst(); }

void EnemyController1::MakePlayerWithinrangeTrue() {
    PlayerWithInRange = true;
    // Hits taken during the pause may have raised the key again; left at 1, it would start another
    // pause as soon as the chase resumes.
    PlayerPrefs::SetInt(kAttacked, 0);
}

void EnemyController1::StopNavMesh() {
    TempBoolForPlayerClose1 = true;
    AgentStop();
    SetAnimInt("RunValue", 2);
    PlayerPrefs::SetInt(kRunningAway, 0);
}

// Runs 2 seconds after a knock-down by a kick; from then on Update sends guards after the player.
void EnemyController1::FallFunction() { PlayerPrefs::SetInt(kNormalFall, 1); }

void EnemyController1::RunAwayFromThePLayer() {
    if (IsPlayerDead) return;
    PlayerPrefs::SetInt(kRunningAway, 1);
    SetAnimInt("RunValue", 1);
    // Later checks override earlier ones. At 8 units from the first point and 20 from the second
    // it runs to the first; at 3 and 8, to the second; at 3 and 3 the last check wins and sends it
    // to the first.
    if (ToMovePos1 && PlayerDistanceToTempPos1 > 5) {
        AgentGo(ToMovePos1->position());
        LookAtFlat(ToMovePos1->position());
    }
    if (ToMovePos2 && PlayerDistanceToTempPos1 < 5) {
        AgentGo(ToMovePos2->position());
        LookAtFlat(ToMovePos2->position());
    }
    if (ToMovePos1 && PlayerDistanceToTempPos2 < 5) {
        AgentGo(ToMovePos1->position());
        LookAtFlat(ToMovePos1->position());
    }
    CountForNoOfHits = 0;
    if (navmesh) navmesh->isStopped = false;
    // The run ends after 4 seconds whether or not the point was reached.
    Invoke(&EnemyController1::StopNavMesh, 4.0f);
}

void EnemyController1::Answer(int threshold) {
    // With MaxHitsTaken at 3, the fourth hit is the first that can draw an answer. Attacking and
    // running away both reset the count.
    if (CountForNoOfHits <= MaxHitsTaken || !TempBoolForResponce) return;
    int r = engine::Random::Range(1, 10);
    if (r < threshold)
        AttackThePlayer();
    else if (r > threshold)
        RunAwayFromThePLayer();
    // An equal roll also closes the gate, although the enemy did nothing.
    TempBoolForResponce = false;
}

void EnemyController1::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayerDead || !IsPlayerHitBox(other)) return;
    if (other.CompareTag("Hands") && PlayerIn("SuperPower")) {
        PlayerController* player = PlayerComponent();
        // A player stamina of 2 costs 10 health. Without a player component the damage is 0, yet
        // the fall and push still happen.
        HealthOfTheEnemy -= 5 * (player ? player->StaminaOfThePlayer : 0);
        // States exist for 1 to 3, so the upper bound 4 must stay excluded.
        CrossFade("FallDown" + std::to_string(engine::Random::Range(1, 4)));
        FreeAndPush(250);
        PlayerPrefs::SetInt(kAttacked, 1);
    }
    TakeHit(other);
}

void EnemyController1::OnTriggerStay(engine::Collider& other) {
    // A hand or foot already inside the enemy when the swing starts lands while it stays.
    if (!IsPlayerDead && IsPlayerHitBox(other)) TakeHit(other);
}

void EnemyController1::TakeHit(engine::Collider& other) {
    float stamina = 0;
    const Strike strike = Landing(other, stamina);
    const bool hands = strike == Strike::Punch, legs = strike == Strike::Kick;
    if (!hands && !legs) return;
    PlayerController* player = PlayerComponent();
    if (hands) {
        engine::Debug::Log("EnemyAtacked");
        PlayerPrefs::SetInt(kAttacked, 1);
        int n = engine::Random::Range(1, 4);
        // The gate limits only the reaction animation; the hit count and damage below apply to
        // each landed punch.
        if (TempBoolForHit) {
            CrossFade("HitResponce" + std::to_string(n));
            CloseHitGate();
        }
        ++CountForNoOfHits;
        HealthOfTheEnemy -= stamina;
        Answer(RandmNoOfAtckHands);
    }
    if (legs) {
        PlayerPrefs::SetInt(kAttacked, 1);
        int n = engine::Random::Range(1, 4);
        if (TempBoolForHit) {
            int r = engine::Random::Range(1, 10);
            bool strongPlayer = player && player->HealthOfThePlayer >= 50;
            // With RandmNoOfAtckLegs at 6, a roll of 4 flinches, and a roll of 8 knocks down if
            // the player has at least 50 health, else flinches. A roll of 6 does neither but still
            // closes the gate.
            if (r < RandmNoOfAtckLegs || (r > RandmNoOfAtckLegs && !strongPlayer)) {
                PlayerPrefs::SetInt(kNormalFall, 0);
                CrossFade("HitResponce" + std::to_string(n));
            } else if (r > RandmNoOfAtckLegs) {
                Invoke(&EnemyController1::FallFunction, 2.0f);
                CrossFade("FallDown" + std::to_string(n));
                FreeAndPush(150);
            }
            CloseHitGate();
        }
        ++CountForNoOfHits;
        HealthOfTheEnemy -= stamina;
        Answer(RandmNoOfAtckLegs);
        // Applies to each landed kick, even with the gate closed, and comes on top of the 150 push
        // of a knock-down.
        FreeAndPush(25);
    }
}

}  // namespace game
