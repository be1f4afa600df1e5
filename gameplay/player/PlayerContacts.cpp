#include "gameplay/player/PlayerContacts.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/enemies/EnemyController1.h"
#include "gameplay/enemies/EnemyZones.h"
#include "gameplay/hud/Radar.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/missions/CarScriptForDertroyotherObj.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/missions/MoveChar.h"
#include "gameplay/missions/VehicleDamageCount.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/SaveMe.h"
#include "gameplay/player/PlayerKeys.h"
#include "gameplay/player/CharacterTable.h"

namespace game {

using engine::PlayerPrefs;

namespace {

bool In(const engine::Ref<engine::Animator>& a, std::string_view state) {
    return a && a->GetCurrentAnimatorStateInfo(0).IsName(state);
}
bool InPunch(const engine::Ref<engine::Animator>& a) {
    return In(a, "Punch1") || In(a, "Punch2") || In(a, "Punch3") || In(a, "Punch4") || In(a, "Punch5");
}
bool InKick(const engine::Ref<engine::Animator>& a) { return In(a, "Kick1") || In(a, "Kick2") || In(a, "Kick3"); }

SoundController* Sound() { return SoundController::Static().get(); }

// A counted hit on a destruction level: the struck object's damage counter must hold at least 1 and the award
// gate must be open. Lowers the counter by `damage`; the caller then gives the award.
bool CountedHit(PlayerController& p, engine::GameObject& go, int damage) {
    if (!p.IsDestructionLevel || !p.TempBoolForDestruction) return false;
    auto* counter = go.GetComponent<VehicleDamageCount>();
    if (!counter || counter->DamageCount < 1) return false;
    engine::Debug::Log("ReduceTheDamage");
    counter->DamageCount -= damage;
    return true;
}

}  // namespace

void PlayerContacts::RegisterMethods(engine::MethodTable& m) {
    m.Add("MakeTempBoolTrue", &PlayerContacts::MakeTempBoolTrue);
    m.Add("MakeSoundBoolTrue", &PlayerContacts::MakeSoundBoolTrue);
    m.Add("MakeTaskTrue", &PlayerContacts::MakeTaskTrue);
    m.Add("ShowTask", &PlayerContacts::ShowTask);
    m.Add("ShowTask1", &PlayerContacts::ShowTask1);
}

PlayerController* PlayerContacts::Player() const { return GetComponent<PlayerController>(); }

void PlayerContacts::MakeTempBoolTrue() {
    if (auto* p = Player()) p->TempBoolForHit = true;
}
void PlayerContacts::MakeSoundBoolTrue() {
    if (auto* p = Player()) p->TempBoolForSound = true;
}
void PlayerContacts::MakeTaskTrue() {
    if (auto* p = Player(); p && p->Level5TaskObj) p->Level5TaskObj->SetActive(true);
    // Every popup holds the pause panel back while it is open; its close button reopens the gate.
    PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
    engine::Time::SetTimeScale(0);
}
void PlayerContacts::ShowTask() {
    auto* p = Player();
    if (!p) return;
    if (p->ExclamObj) p->ExclamObj->SetActive(false);
    if (p->TaskObj1) {
        PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
        p->TaskObj1->SetActive(true);
        engine::Time::SetTimeScale(0);
    }
}
void PlayerContacts::ShowTask1() {
    auto* p = Player();
    if (!p) return;
    if (p->ExclamObj) p->ExclamObj->SetActive(false);
    if (p->TaskObj2) {
        PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
        p->TaskObj2->SetActive(true);
        engine::Time::SetTimeScale(0);
    }
}

void PlayerContacts::HurtVoice() {
    SoundController* s = Sound();
    if (!s) return;
    const CharacterFacts* c = CharacterTable::Selected();
    if (!c) return;
    switch (c->voice) {
        case CharacterFacts::Voice::Male: s->MalePlayerHitSund(); break;
        case CharacterFacts::Voice::Female: s->FeMalePlayerHitSund(); break;
        case CharacterFacts::Voice::Robot: s->RoboPlayerHitSund(); break;
        case CharacterFacts::Voice::None: break;
    }
}

// The enemy of a hit box is the nearest enemy up its parent chain: the root object of the hit box when enemies
// stand at the top of the scene, and still the enemy when a scene groups its enemies under a parent.
bool PlayerContacts::EnemyStamina(const engine::Collider& other, float& stamina) {
    if (auto* e = other.GetComponentInParent<EnemyController>()) return stamina = e->StaminaOfTheEnemy, true;
    if (auto* e = other.GetComponentInParent<EnemyController1>()) return stamina = e->StaminaOfTheEnemy, true;
    return false;
}

void PlayerContacts::SpawnAt(const char* templateName, const char* anchorName) {
    engine::GameObject* anchor = engine::GameObject::Find(anchorName);
    engine::GameObject* tpl = engine::Resources::Load<engine::GameObject>(templateName).get();
    if (!anchor || !tpl) return;
    engine::Instantiate(*tpl, anchor->transform().position(), anchor->transform().rotation(), &transform());
}

void PlayerContacts::StrikeCar(engine::GameObject& car, float impulse, bool super) {
    if (SoundController* s = Sound()) super ? s->PlayCarExplosionSound() : s->PlayCarHitSound();
    PlayerPrefs::SetInt(PlayerKeys::HaveTheExplosion, 1);
    if (engine::GameObject* dust = engine::Resources::Load<engine::GameObject>("Dust").get())
        engine::Instantiate(*dust, car.transform().position(), engine::Quaternion::identity());
    if (auto* body = car.GetComponent<engine::Rigidbody>()) {
        // A parked car rests frozen in place (so a walker or an enemy's agent-driven body cannot shove it
        // about); a blow sets it loose.
        body->SetConstraints(engine::RigidbodyConstraints::None);
        body->AddForce(transform().forward() * impulse, engine::ForceMode::Impulse);
    }
    if (auto* drive = car.GetComponent<MoveChar>()) drive->SetEnabled(false);
}

void PlayerContacts::OnTriggerEnter(engine::Collider& other) {
    PlayerController* p = Player();
    if (!p) return;
    engine::GameObject& go = other.gameObject();
    // A pick-up taken earlier in this step (its removal waits for the end of the frame) is not taken twice when a
    // second collider of the character touches it.
    if (go.destroyPending()) return;
    engine::Ref<engine::GameObject> alive(&go);
    // The animator of the object the hit box belongs to (see EnemyStamina for why not the scene root).
    p->EnemyAnimator = other.GetComponentInParent<engine::Animator>();
    const auto& me = p->m_Animator;

    // An enemy punch.
    float stamina = 0;
    if (go.CompareTag("Hands") && InPunch(p->EnemyAnimator) && EnemyStamina(other, stamina)) {
        if (p->TempBoolForSound) {
            HurtVoice();
            p->TempBoolForSound = false;
            Invoke(&PlayerContacts::MakeSoundBoolTrue, 0.35f);
        }
        p->HealthOfThePlayer -= stamina;
        if (p->TempBoolForHit) {
            if (me) me->CrossFade("HitResponce" + std::to_string(engine::Random::Range(1, 4)), 0.25f);
            p->TempBoolForHit = false;
            Invoke(&PlayerContacts::MakeTempBoolTrue, 0.8f);
        }
    }
    // An enemy kick.
    if (go.CompareTag("Legs") && InKick(p->EnemyAnimator) && EnemyStamina(other, stamina)) {
        p->HealthOfThePlayer -= stamina;
        int r = engine::Random::Range(1, 4);
        if (p->TempBoolForSound) {
            engine::Debug::Log("SelectedChar::::{}", PlayerKeys::SelectedCharacter());
            HurtVoice();
            p->TempBoolForSound = false;
            Invoke(&PlayerContacts::MakeSoundBoolTrue, 0.5f);
        }
        if (p->TempBoolForHit) {
            int q = engine::Random::Range(1, 10);
            if (q != 3 && me) me->CrossFade("HitResponce" + std::to_string(r), 0.25f);
            p->TempBoolForHit = false;
            Invoke(&PlayerContacts::MakeTempBoolTrue, 0.8f);
        }
    }
    bool attacking = InPunch(me) || InKick(me);
    bool super = In(me, "SuperPower");
    // A lamp struck by a punch or kick becomes a liftable object.
    if (go.CompareTag("Lamp") && attacking) {
        if (!go.GetComponent<engine::Rigidbody>()) go.AddComponent<engine::Rigidbody>();
        go.SetTag("LiftableObj");
        CarScriptForDertroyotherObj::AddTo(go);
        p->HealthOfThePlayer -= 3;
        if (p->IsDestructionLevel && p->TempBoolForDestruction) {
            engine::Debug::Log("ReduceTheDamage");
            p->SmallDestructionAward();
        }
    }
    // Cars.
    if (go.CompareTag("CarObj") && attacking) {
        StrikeCar(go, 10000, false);
        p->HealthOfThePlayer -= 3;
        if (CountedHit(*p, go, 10)) {
            if (SoundController* s = Sound()) s->PlayCarHitSound();
            p->SmallDestructionAward();
        }
    }
    if (alive && go.CompareTag("CarObj") && super) {
        StrikeCar(go, 20000, true);
        p->HealthOfThePlayer -= 5;
        if (CountedHit(*p, go, 100)) {
            if (SoundController* s = Sound()) s->PlayCarExplosionSound();
            p->LargeDestructionAward();
        }
    }
    // Street props fly when kicked (punches leave them alone).
    if (alive && go.CompareTag("LiftableStreetProp") && InKick(me)) {
        engine::Debug::Log("HittedThe Hidrant");
        auto* body = go.GetComponent<engine::Rigidbody>();
        if (!body) body = go.AddComponent<engine::Rigidbody>();
        body->AddForce(transform().forward() * 50, engine::ForceMode::Impulse);
        go.SetTag("LiftableObj");
        p->HealthOfThePlayer -= 3;
        // A prop without a damage counter earns nothing.
        if (CountedHit(*p, go, 10)) p->SmallDestructionAward();
    }
    // A lamp post struck by the super power is only logged.
    if (alive && go.CompareTag("Lamp") && super) engine::Debug::Log("HittedThe LampPost With SuperPower");
    // A health box.
    if (alive && go.CompareTag("Health")) {
        if (SoundController* s = Sound()) s->PlayHealthCollectedSound();
        engine::Debug::Log("Added the health");
        MapEnemyPos::RemoveMarkersOf(go);
        engine::Destroy(&go);
        SpawnAt("PickupHeart", "PickupHealth");
        p->HealthOfThePlayer += 30;  // the frame step caps it at 100
        PlayerPrefs::SetInt(PlayerKeys::NoOfHealthBoxexCollected,
                            PlayerPrefs::GetInt(PlayerKeys::NoOfHealthBoxexCollected) + 1);
    }
    // The level's fail zone.
    if (alive && go.name() == "LevelFail") {
        engine::Debug::Log("LevelFail");
        p->HealthOfThePlayer = 0;
    }
    // The destination. A player who is down (or deciding under the revive popup) does not win the level: the
    // popup's "Close" would otherwise race the results screen. A level that has already ended (won, or failing)
    // starts no second ending.
    if (alive && go.CompareTag("Destination") && p->HealthOfThePlayer > 0 && !SaveMe::IsOpen() &&
        GameManagerScript::ClaimEnding(GameManagerScript::Ending::Won)) {
        if (SoundController* s = Sound()) s->PlayDestEnabledSound();
        engine::Debug::Log("CallLevelComplete");
        if (p->HudObj) {
            NewTouch::Centre();
            p->HudObj->SetActive(false);
            if (p->MapHud) p->MapHud->SetActive(false);
        }
        if (p->FinalPosObj) p->FinalPosObj->transform().SetLocalEulerAngles({0, 180, 0});
        p->Invoke(&PlayerController::CallLevelComplete, 2.0f);
    }
    // The intro's drum obstacle arms the jump help.
    if (alive && go.name() == "DrumsObj") {
        // The drums stay in place: the tutorial still rolls them and measures the player's distance to them.
        // The key only moves forward, so a later touch does not reopen a step already done.
        if (PlayerPrefs::GetInt(PlayerKeys::JumpHelp) == 0) PlayerPrefs::SetInt(PlayerKeys::JumpHelp, 1);
    }
    // The key.
    if (alive && go.CompareTag("Key")) {
        if (SoundController* s = Sound()) s->PlayKeyollectedSound();
        engine::Debug::Log("Added the Key");
        PlayerPrefs::SetInt(PlayerKeys::CanShowkey, 1);
        SpawnAt("StarsForMap", "StarsForMap");
        MapEnemyPos::RemoveMarkersOf(go);
        engine::Destroy(&go);
        if (PlayerPrefs::GetInt(PlayerKeys::TempForKeyPopup) == 0) PlayerPrefs::SetInt(PlayerKeys::TempForKeyPopup, 1);
    }
    // A help zone.
    if (alive && go.name() == "HealthPopUp") {
        PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
        engine::Debug::Log("HealthPopUp");
        if (p->HealthObj) p->HealthObj->SetActive(true);
        engine::Destroy(&go);
        engine::Time::SetTimeScale(0);
    }
    // The road-block task zone.
    if (alive && go.name() == "Level5TaskObj") {
        PlayerPrefs::SetInt(PlayerKeys::CallTargetLevel5, 1);
        if (p->Level5Cam) p->Level5Cam->SetActive(true);
        Invoke(&PlayerContacts::MakeTaskTrue, 0.8f);
        engine::Destroy(&go);
    }
    // An enemy wake zone.
    if (alive && go.CompareTag("ActiveEnemy"))
        if (auto* zone = go.GetComponent<MakeEnemyActive>()) zone->Activate();
}

}  // namespace game
