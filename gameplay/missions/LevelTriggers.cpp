/*
 * Turns physics contacts into level events. Both fail triggers work in two stages: StartFail
 * claims the ending and shows the fail shot, then a delayed CallLevelFail loads the scene, and
 * each stage reschedules itself while the revive popup is open. CheckOnTrigger reports a finished
 * task to the mission manager instead, and MakeExplosion pairs a distance measured in Update with
 * a later collision to decide on damage.
 */
#include "gameplay/missions/LevelTriggers.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/input/NewTouch.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/SaveMe.h"

namespace game {

namespace {

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// How often a fail that met the open revive popup looks again whether it closed.
constexpr float kPopupRecheck = 0.25f;

}  // namespace

void CheckOnTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != "WaterTank") return;
    // Without a mission manager only the task step is skipped; the objects below are still shown.
    // NoOfTasksCompleted is not raised here, unlike in MissionMarkers::TurnTask2, which adds one
    // after the same call.
    if (GameManagerScript* gm = GameManagerScript::Find()) gm->CompleteTask2();
    engine::Debug::Log("WaterTank");
    SetActiveIfSet(HomeObj, true);
    SetActiveIfSet(WaterEffectObj, true);
}

void CheckOnTrigger::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("HomeObj", HomeObj);
    r("WaterEffectObj", WaterEffectObj);
}

void CheckLevelFail::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != "LevelFail") return;
    StartFail();
}

// A fail that comes while the revive popup is open waits for it: the revived player sees the fail shot
// afterwards; "Close" loads "LevelFail" itself.
void CheckLevelFail::StartFail() {
    // The popup is checked before the claim, so a waiting fail does not hold the ending yet: a win
    // claimed in the meantime stands, and this fail then gives up at ClaimEnding.
    if (SaveMe::IsOpen()) {
        Invoke(&CheckLevelFail::StartFail, kPopupRecheck);
        return;
    }
    // Where a mission manager exists, this also stops a repeated entry from showing the shot and
    // scheduling the load twice.
    if (!GameManagerScript::ClaimEnding(GameManagerScript::Ending::Failed)) return;
    engine::Debug::Log("LEvelFAil");
    SetActiveIfSet(LevelFailCam, true);
    SetActiveIfSet(LevelFailTextOBj, true);
    Invoke(&CheckLevelFail::CallLevelFail, 2.0f);
}

void CheckLevelFail::CallLevelFail() {
    // Checked again because the popup can open during the two seconds of the fail shot. The ending
    // is already claimed by now, so only the load is retried.
    if (SaveMe::IsOpen()) {
        Invoke(&CheckLevelFail::CallLevelFail, kPopupRecheck);
        return;
    }
    engine::SceneManager::LoadScene("LevelFail");
}

void CheckLevelFail::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("LevelFailCam", LevelFailCam);
    r("LevelFailTextOBj", LevelFailTextOBj);
}

void CheckLevelFail::RegisterMethods(engine::MethodTable& m) {
    m.Add("CallLevelFail", &CheckLevelFail::CallLevelFail);
    m.Add("StartFail", &CheckLevelFail::StartFail);
}

void TriggerCheckForlevel17::OnTriggerEnter(engine::Collider& other) {
    // The root's name is compared, so a collider on any child of the enemy counts. TempBool is
    // cleared before StartFail, which keeps a second collider or a second enemy from starting
    // another chain of retries while the first one waits for the popup.
    if (!TempBool || other.transform().root().gameObject().name() != "Enemy") return;
    TempBool = false;
    StartFail();
}

// As CheckLevelFail::StartFail: the fail waits for the revive popup to close.
void TriggerCheckForlevel17::StartFail() {
    if (SaveMe::IsOpen()) {
        Invoke(&TriggerCheckForlevel17::StartFail, kPopupRecheck);
        return;
    }
    if (!GameManagerScript::ClaimEnding(GameManagerScript::Ending::Failed)) return;
    if (HudObj) {
        NewTouch::Centre();
        HudObj->SetActive(false);
    }
    SetActiveIfSet(Camera, true);
    SetActiveIfSet(Explosion, true);
    SetActiveIfSet(MapObj, false);
    SetActiveIfSet(Helicopter, false);
    engine::Debug::Log("CallLevelfail");
    Invoke(&TriggerCheckForlevel17::CallLevelFail, 2.05f);
}

void TriggerCheckForlevel17::CallLevelFail() {
    if (SaveMe::IsOpen()) {
        Invoke(&TriggerCheckForlevel17::CallLevelFail, kPopupRecheck);
        return;
    }
    engine::SceneManager::LoadScene("LevelFail");
}

void TriggerCheckForlevel17::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Camera", Camera);
    r("Explosion", Explosion);
    r("HudObj", HudObj);
    r("MapObj", MapObj);
    r("Helicopter", Helicopter);
}

void TriggerCheckForlevel17::RegisterMethods(engine::MethodTable& m) {
    m.Add("CallLevelFail", &TriggerCheckForlevel17::CallLevelFail);
    m.Add("StartFail", &TriggerCheckForlevel17::StartFail);
}

void MakeExplosion::Start() { PlayerObj = engine::GameObject::Find("Player"); }

void MakeExplosion::Update() {
    // Repeats the search until a player is found, since Start may run before one exists. Dist
    // keeps its last value in the meantime.
    if (!PlayerObj) PlayerObj = engine::GameObject::Find("Player");
    if (PlayerObj) Dist = engine::Vector3::Distance(transform().position(), PlayerObj->transform().position());
}

void MakeExplosion::OnCollisionEnter(const engine::Collision& c) {
    // Contact with anything else neither explodes the object nor uses up its single explosion.
    if (c.gameObject().name() != "Road") return;
    if (PlayerObj && Dist < 5.0f)
        if (auto* p = PlayerObj->GetComponent<PlayerController>()) {
            p->HealthOfThePlayer -= 10;
            engine::Debug::Log("ReduceHealth");
        }
    SetActiveIfSet(Explosion, true);
    // Removes this component rather than its object, so later contacts with the road cost no more
    // health.
    engine::Destroy(this);
}

void MakeExplosion::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Explosion", Explosion);
    r("PlayerObj", PlayerObj);
}

}  // namespace game
