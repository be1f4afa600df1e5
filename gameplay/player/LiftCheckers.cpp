/*
 * Passes the lift state between two triggers through integer preferences instead of direct calls.
 * The near trigger writes TempForLiftingObj; the wider one acts only while that key is 1, then
 * sets LiftableObj and CanLift together. Their Start methods reset the keys, which could otherwise
 * carry values over from an earlier level. The car pusher shares none of this state.
 */
#include "gameplay/player/LiftCheckers.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/missions/CarScriptForDertroyotherObj.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {

using engine::PlayerPrefs;

bool IsLiftableTag(const engine::GameObject& go) {
    return go.CompareTag("LiftableObj") || go.CompareTag("CarObj") || go.CompareTag("LiftableStreetProp");
}

void TempliftCheck::Start() { PlayerPrefs::SetInt(PlayerKeys::TempForLiftingObj, 0); }

void TempliftCheck::OnTriggerStay(engine::Collider& other) {
    if (IsLiftableTag(other.gameObject())) PlayerPrefs::SetInt(PlayerKeys::TempForLiftingObj, 1);
}

// With two liftable objects in reach, one leaving sets 0 although the other remains; the next stay
// report of the other restores 1.
void TempliftCheck::OnTriggerExit(engine::Collider& other) {
    if (IsLiftableTag(other.gameObject())) PlayerPrefs::SetInt(PlayerKeys::TempForLiftingObj, 0);
}

void CheckingWhichObjToLift::Start() {
    PlayerPrefs::SetInt(PlayerKeys::CanLift, 0);
    // 1 means the help is still due and 2 that it was shown; outside the intro level 0 keeps
    // IntroStep idle.
    PlayerPrefs::SetInt(PlayerKeys::CheckingForIntroPopup,
                        engine::SceneManager::GetActiveScene().name == "IntroLevel" ? 1 : 0);
    PlayerPrefs::SetInt(PlayerKeys::ShowingLiftIcon, 0);
}

void CheckingWhichObjToLift::IntroStep() {
    if (PlayerPrefs::GetInt(PlayerKeys::CheckingForIntroPopup) != 1) return;
    PlayerPrefs::SetInt(PlayerKeys::ShowingLiftIcon, 2);
    PlayerPrefs::SetInt(PlayerKeys::CheckingForIntroPopup, 2);
}

void CheckingWhichObjToLift::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (!IsLiftableTag(go) || PlayerPrefs::GetInt(PlayerKeys::TempForLiftingObj) != 1) return;
    IntroStep();
    if (go.CompareTag("LiftableStreetProp")) {
        // Made liftable now; it becomes the candidate at a later report, as a "LiftableObj".
        auto* body = go.GetComponent<engine::Rigidbody>();
        if (!body) body = go.AddComponent<engine::Rigidbody>();
        go.SetTag("LiftableObj");
        body->SetMass(1000);
        CarScriptForDertroyotherObj::AddTo(go);
        return;
    }
    LiftableObj = &go;
    PlayerPrefs::SetInt(PlayerKeys::CanLift, 1);
    CarScriptForDertroyotherObj::AddTo(go);
}

void CheckingWhichObjToLift::OnTriggerExit(engine::Collider& other) {
    const engine::GameObject& go = other.gameObject();
    // A street prop is not tested here, since it cannot be the candidate before it is retagged.
    if (!go.CompareTag("LiftableObj") && !go.CompareTag("CarObj")) return;
    PlayerPrefs::SetInt(PlayerKeys::TempForLiftingObj, 0);
    LiftableObj = nullptr;
    PlayerPrefs::SetInt(PlayerKeys::CanLift, 0);
}

void CheckingWhichObjToLift::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("LiftableObj", LiftableObj);
}

void CollCheck::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("CarObj")) return;
    // Set before the body is looked up, so the flag is raised even for a car without one.
    PlayerPrefs::SetInt(PlayerKeys::HaveTheExplosion, 1);
    if (engine::Rigidbody* body = other.attachedRigidbody()) {
        body->SetConstraints(engine::RigidbodyConstraints::None);  // a parked car rests frozen until struck
        body->AddForce(transform().root().forward() * 10000, engine::ForceMode::Impulse);
    }
}

}  // namespace game
