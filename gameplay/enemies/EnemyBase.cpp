/*
 * Turns attack flags into timed strikes and the player's contacts into single hits, for the enemy
 * controllers built on it. Setting PunchAttack or KickAttack requests a burst; ScheduleBursts then
 * starts the repeating strike and a timer for its end, and EndPunchBurst or EndKickBurst stops it
 * and re-arms the latches for the next one. Contacts pass through Landing, and the reactions to
 * them use CloseHitGate and FreeAndPush, which undo themselves through delayed calls.
 */
#include "gameplay/enemies/EnemyBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {

using engine::Vector3;

void EnemyBase::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("navmesh", navmesh);
    r("HealthOfTheEnemy", HealthOfTheEnemy);
    r("PlayerWithInRange", PlayerWithInRange);
    r("MaxHitsTaken", MaxHitsTaken);
    r("RandomNumForPunchOrKick", RandomNumForPunchOrKick);
    r("RandmNoOfAtckHands", RandmNoOfAtckHands);
    r("RandmNoOfAtckLegs", RandmNoOfAtckLegs);
    r("TimeForEnemyPunchAttck", TimeForEnemyPunchAttck);
    r("TimeForEnemyKickAttck", TimeForEnemyKickAttck);
    r("TimeForEnemyAttckWhenIdle1", TimeForEnemyAttckWhenIdle1);
    r("TimeToMakePlayerRangeTrue", TimeToMakePlayerRangeTrue);
}

// Pointers to the virtual routines dispatch to the subclass's override, so one entry here serves
// every enemy kind.
void EnemyBase::RegisterMethods(engine::MethodTable& m) {
    m.Add("AttackThePlayer", &EnemyBase::AttackThePlayer);
    m.Add("CountForPlayerClose1", &EnemyBase::CountForPlayerClose1);
    m.Add("MakeEnemyToPlayer", &EnemyBase::MakeEnemyToPlayer);
    m.Add("MakePunchFalse", &EnemyBase::MakePunchFalse);
    m.Add("MakeKickFalse", &EnemyBase::MakeKickFalse);
    m.Add("MakePlayerWithinrangeTrue", &EnemyBase::MakePlayerWithinrangeTrue);
    m.Add("StopNavMesh", &EnemyBase::StopNavMesh);
    m.Add("FallFunction", &EnemyBase::FallFunction);
    m.Add("PunchAttak", &EnemyBase::PunchAttak);
    m.Add("KickAttackFun", &EnemyBase::KickAttackFun);
    m.Add("MakeTempBoolTrue", &EnemyBase::MakeTempBoolTrue);
    m.Add("FreezeRigidBody", &EnemyBase::FreezeRigidBody);
}

// Without an animator the answer is false for every state.
bool EnemyBase::PlayerIn(std::string_view state) const {
    return PlayerAnimator && PlayerAnimator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

bool EnemyBase::PlayerInPunch() const {
    static const char* const kPunches[] = {"Punch1", "Punch2", "Punch3", "Punch4", "Punch5"};
    for (const char* s : kPunches)
        if (PlayerIn(s)) return true;
    return false;
}

bool EnemyBase::PlayerInKick() const { return PlayerIn("Kick1") || PlayerIn("Kick2") || PlayerIn("Kick3"); }

bool EnemyBase::SelfIn(std::string_view state) const {
    return m_Animator && m_Animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

void EnemyBase::CrossFade(const std::string& state) {
    if (m_Animator) m_Animator->CrossFade(state, kTransition);
}

void EnemyBase::SetAnimInt(const char* param, int v) {
    if (m_Animator) m_Animator->SetInteger(param, v);
}

Vector3 EnemyBase::PlayerForward() const { return Player ? Player->transform().forward() : transform().forward(); }

// The body is released before the push because a frozen or kinematic one would not move under the
// impulse. Without a Rigidbody nothing is pushed and no freeze is scheduled.
void EnemyBase::FreeAndPush(float impulse) {
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    body->SetConstraints(engine::RigidbodyConstraints::None);
    body->SetIsKinematic(false);
    body->AddForce(PlayerForward() * impulse, engine::ForceMode::Impulse);
    Invoke(&EnemyBase::FreezeRigidBody, 0.5f);
}

void EnemyBase::CloseHitGate() {
    TempBoolForHit = false;
    Invoke(&EnemyBase::MakeTempBoolTrue, 0.8f);
}

void EnemyBase::FreezeRigidBody() {
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        body->SetIsKinematic(true);
    }
}

// Reopening also re-arms TempBoolForResponce, which EnemyController clears once a run of hits has
// made it consider a counter-attack.
void EnemyBase::MakeTempBoolTrue() {
    TempBoolForHit = true;
    TempBoolForResponce = true;
}

void EnemyBase::AgentStop() {
    if (navmesh) navmesh->isStopped = true;
}

// Clears isStopped as well, since an agent halted by AgentStop stays halted until that flag drops.
void EnemyBase::AgentGo(Vector3 destination) {
    if (!navmesh) return;
    navmesh->SetDestination(destination);
    navmesh->isStopped = false;
}

// The height difference is dropped so the enemy turns without tilting. Closer than 0.001 units
// (squared, 1e-6) there is no usable direction, and the rotation stays as it is.
void EnemyBase::LookAtFlat(Vector3 point) {
    Vector3 me = transform().position();
    Vector3 d{point.x - me.x, 0, point.z - me.z};
    if (d.sqrMagnitude() > 1e-6f) transform().SetRotation(engine::Quaternion::LookRotation(d));
}

void EnemyBase::LookAtPlayer() {
    if (Player) LookAtFlat(Player->transform().position());
}

PlayerController* EnemyBase::PlayerComponent() const {
    return Player ? Player->GetComponent<PlayerController>() : nullptr;
}

void EnemyBase::RefreshPlayer() {
    if (!Player) Player = engine::GameObject::Find("Player");
    if (!PlayerAnimator && Player) PlayerAnimator = Player->GetComponent<engine::Animator>();
}

float EnemyBase::DistanceTo(const engine::Transform& t) const {
    return Vector3::Distance(transform().position(), t.position());
}

bool EnemyBase::IsPlayerHitBox(const engine::Collider& other) const {
    return Player && other.transform().IsChildOf(Player->transform());
}

// The swing is marked as taken only when tag and animation match, so a harmless touch does not use
// it up. With SwingCount at 7, the first hand returns Punch and stores 7, the second hand returns
// None, and swing 8 can land again. The stored value starts at -1 so that swing 0 can land too.
// `stamina` is written only for a landing strike; otherwise the caller's value stays.
EnemyBase::Strike EnemyBase::Landing(const engine::Collider& other, float& stamina) {
    const Strike strike = other.CompareTag("Hands") && PlayerInPunch()  ? Strike::Punch
                          : other.CompareTag("Legs") && PlayerInKick() ? Strike::Kick
                                                                        : Strike::None;
    if (strike == Strike::None) return strike;
    const PlayerController* player = PlayerComponent();
    const int swing = player ? player->SwingCount : 0;
    if (swing == lastSwingTaken_) return Strike::None;  // this swing has already hit this enemy
    lastSwingTaken_ = swing;
    stamina = player ? player->StaminaOfThePlayer : 0;
    return strike;
}

void EnemyBase::StopBlocking() {
    for (engine::Collider* c : GetComponents<engine::Collider>())
        if (!c->isTrigger()) c->SetEnabled(false);
}

// With limit 3, calls that each find the animation past its middle request Kick1, Kick2 and Kick3,
// then the counter wraps to 0. The wrap follows the cross-fade so that the last state is still
// played. A call before the middle requests the current step again.
void EnemyBase::ComboStep(int& counter, const char* prefix, int limit) {
    if (!m_Animator) return;
    if (m_Animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.5f) ++counter;
    // Index 0 (just wrapped, current state before its middle) names no state of the combo and changes nothing;
    // skip the request instead of having the animator warn about an unknown state every burst.
    if (counter > 0) m_Animator->CrossFade(prefix + std::to_string(counter), kTransition);
    if (counter >= limit) counter = 0;
}

// Each attack has two latches, one for the strikes and one for the end; without them every frame
// would queue more timers. With the default 2.4 s, punches fall at about 0.1, 0.7, 1.3 and 1.9 s,
// and kicks at 0.1, 0.9 and 1.7 s.
void EnemyBase::ScheduleBursts() {
    if (PunchAttack && TempBoolForPunchAttack) {
        InvokeRepeating(&EnemyBase::PunchAttak, 0.1f, 0.6f);
        TempBoolForPunchAttack = false;
    }
    if (KickAttack && TempBoolForKickAttack) {
        InvokeRepeating(&EnemyBase::KickAttackFun, 0.1f, 0.8f);
        TempBoolForKickAttack = false;
    }
    if (PunchAttack && TempBoolFrMkngPunchAtlFalse) {
        Invoke(&EnemyBase::MakePunchFalse, TimeForEnemyPunchAttck);
        TempBoolFrMkngPunchAtlFalse = false;
    }
    if (KickAttack && TempBoolFrMkngKickAtlFalse) {
        Invoke(&EnemyBase::MakeKickFalse, TimeForEnemyKickAttck);
        TempBoolFrMkngKickAtlFalse = false;
    }
}

// The repeating strike has to be cancelled here, as it would go on after PunchAttack drops.
// PunchingValue is kept, so the next burst carries on from the same combo step.
// TempBoolForPlayerClose1 lets the close-range decision run again.
void EnemyBase::EndPunchBurst() {
    TempBoolForPunchAttack = true;
    PunchAttack = false;
    CancelInvoke(&EnemyBase::PunchAttak);
    CountForNoOfHits = 0;
    engine::PlayerPrefs::SetInt(PlayerKeys::CanAttack, 0);
    TempBoolFrMkngPunchAtlFalse = true;
    TempBoolForPlayerClose1 = true;
}

void EnemyBase::EndKickBurst() {
    TempBoolForKickAttack = true;
    KickAttack = false;
    CancelInvoke(&EnemyBase::KickAttackFun);
    CountForNoOfHits = 0;
    // This key is one stored value for the whole game, not one per enemy.
    engine::PlayerPrefs::SetInt(PlayerKeys::CanAttack, 0);
    TempBoolFrMkngKickAtlFalse = true;
    TempBoolForPlayerClose1 = true;
}

// The limits make Punch5 and Kick3 the highest states requested.
void EnemyBase::PunchAttak() { ComboStep(PunchingValue, "Punch", 5); }
void EnemyBase::KickAttackFun() { ComboStep(KickValue, "Kick", 3); }

}  // namespace game
