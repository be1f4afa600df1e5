// Lifting, carrying and throwing of PlayerController (the phases are described in PlayerController.h).
#include "gameplay/player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/missions/CarScriptForDertroyotherObj.h"
#include "gameplay/missions/MoveChar.h"
#include "gameplay/missions/VehicleDamageCount.h"
#include "gameplay/player/LiftCheckers.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {

using engine::PlayerPrefs;

namespace {

constexpr int kCarryingLayer = 1;
// How long the lifted object takes to rise into the holding point (within the lift, before MakeYPosSet).
constexpr float kRiseTime = 0.45f;
// The throw between its request and the release 1.1 s later: the object is drawn back over the head while the
// arms wind up (the controllers' "CarryWindUp" state lasts as long), then swung forward with the arms' sweep
// of "Throw", so that it leaves the hands in front of the face.
constexpr float kReleaseDelay = 1.1f;
constexpr float kWindUpTime = 0.7f;
const engine::Vector3 kWindUpPlace(0, 0.3f, -0.7f);
const engine::Vector3 kReleasePlace(0, 0.1f, 0.9f);

void SetColliders(engine::GameObject& go, bool on) {
    if (auto* mesh = go.GetComponent<engine::MeshCollider>()) mesh->SetEnabled(on);
    if (auto* box = go.GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

void SetCarryingWeight(engine::Animator* a, float w) {
    if (a && a->layerCount() > kCarryingLayer) a->SetLayerWeight(kCarryingLayer, w);
}

}  // namespace

void PlayerController::LiftUpFunction() { Lift(true); }

void PlayerController::ThrowFunction() { Throw(true); }

void PlayerController::Lift(bool reseat) {
    if (PlayerPrefs::GetInt(PlayerKeys::CanLift) != 1) return;
    // A second lift while an object is carried, thrown or still flying would orphan the first one.
    if (liftPhase_ != LiftPhase::Free) return;
    auto* checker = LiftObjRef ? LiftObjRef->GetComponent<CheckingWhichObjToLift>() : nullptr;
    if (!checker || !checker->LiftableObj || !LiftObjPos) return;
    engine::GameObject& obj = *checker->LiftableObj;

    liftPhase_ = LiftPhase::Carrying;
    PlayerPrefs::SetInt(PlayerKeys::LiftedTheObject, 1);
    if (m_Animator) m_Animator->SetInteger("LiftValue", 1);

    TempForStoringLiftedObj = &obj;
    // The checker gave the candidate its impact component, but that removes itself a second after any impact
    // (a parked car settling on the road at the start, say), possibly while the object is carried or in flight:
    // a lifted object starts with a live one.
    CarScriptForDertroyotherObj::AddTo(obj)->CancelInvoke(&CarScriptForDertroyotherObj::MakeThisFalse);
    if (auto* body = obj.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    SetColliders(obj, false);
    if (auto* drive = obj.GetComponent<MoveChar>()) drive->SetEnabled(false);
    obj.transform().SetParent(&LiftObjPos->transform(), true);

    if (reseat && Throwlevel) {
        const engine::Vector3 local = obj.transform().localPosition();
        obj.transform().SetLocalPosition({LiftObjPos->transform().localPosition().x, local.y, local.z});
        Invoke(&PlayerController::MakeYPosSet, 0.5f);
    }
    // Attached where it stood, the object then rises into the holding point over the head: the figures have no
    // skeleton whose hands would carry it up. It keeps its heading (and on throw levels its re-seated
    // sideways place).
    const float x = reseat && Throwlevel ? obj.transform().localPosition().x : 0;
    engine::Tween::MoveTo(&obj, {{"position", engine::Vector3(x, 0, 0)},
                                 {"islocal", true},
                                 {"time", kRiseTime},
                                 {"easetype", "easeOutQuad"}});
    Invoke(&PlayerController::Test, 1.4f);
}

void PlayerController::Test() {
    // Only for the lift it belongs to: a quick throw (its release before this step) must not leave the carrying
    // pose on with nothing carried.
    if (liftPhase_ != LiftPhase::Carrying) return;
    if (m_Animator) m_Animator->SetInteger("TestForLift", 1);
    SetCarryingWeight(m_Animator.get(), 1);
}

void PlayerController::MakeYPosSet() {
    // Lowers the carried object (not whatever the checker offers by now).
    if (!IsIntroLevel || liftPhase_ != LiftPhase::Carrying || !TempForStoringLiftedObj || !LiftObjPos) return;
    engine::Transform& t = TempForStoringLiftedObj->transform();
    const engine::Vector3 local = t.localPosition();
    t.SetLocalPosition({LiftObjPos->transform().localPosition().x, local.y - 0.0099f, local.z});
}

void PlayerController::Throw(bool award) {
    // One throw per lift: requests while its release is pending (an enemy next to the player asks every frame)
    // change nothing. A carried object destroyed meanwhile still ends the carry, so the player is never stuck.
    if (liftPhase_ != LiftPhase::Carrying) return;
    liftPhase_ = LiftPhase::Throwing;
    if (m_Animator) {
        m_Animator->SetInteger("LiftValue", 2);
        m_Animator->SetInteger("TestForLift", 2);
    }
    SetCarryingWeight(m_Animator.get(), 0);
    Invoke(&PlayerController::MakeLiftedObjThrow, kReleaseDelay);
    engine::GameObject* obj = TempForStoringLiftedObj.get();
    if (obj) SwingForThrow(*obj);
    if (obj && obj->CompareTag("CarObj")) {
        if (!award) engine::Debug::Log("CanHaveTheExplosionEffect");
        PlayerPrefs::SetInt(PlayerKeys::HaveTheExplosion, 1);
    }
    if (!award || !IsDestructionLevel || !obj) return;
    auto* counter = obj->GetComponent<VehicleDamageCount>();
    if (!counter || counter->DamageCount < 1) return;
    engine::Debug::Log("ReduceTheDamage");
    counter->DamageCount -= 100;
    ThrowDestructionAward();
}

void PlayerController::SwingForThrow(engine::GameObject& obj) {
    // Sideways it stays where the lift put it (re-seated on throw levels).
    const float x = obj.transform().localPosition().x;
    engine::Tween::MoveTo(&obj, {{"position", kWindUpPlace + engine::Vector3(x, 0, 0)},
                                 {"islocal", true},
                                 {"time", kWindUpTime},
                                 {"easetype", "easeInOutQuad"}});
    engine::Tween::MoveTo(&obj, {{"position", kReleasePlace + engine::Vector3(x, 0, 0)},
                                 {"islocal", true},
                                 {"time", kReleaseDelay - kWindUpTime},
                                 {"delay", kWindUpTime},
                                 {"easetype", "easeInQuad"}});
}

void PlayerController::MakeLiftedObjThrow() {
    if (liftPhase_ != LiftPhase::Throwing) return;
    liftPhase_ = LiftPhase::Releasing;
    if (SoundController::Static()) SoundController::Static()->PlayCarExplosionSound();
    PlayerPrefs::SetInt(PlayerKeys::LiftedTheObject, 0);
    PlayerPrefs::SetInt(PlayerKeys::CanLift, 0);
    SetCarryingWeight(m_Animator.get(), 0);
    CancelInvoke(&PlayerController::Test);
    CancelInvoke(&PlayerController::MakeYPosSet);
    Invoke(&PlayerController::MakeColliderTrue, 0.35f);
    if (engine::GameObject* obj = TempForStoringLiftedObj.get()) {
        engine::Tween::Stop(obj);
        obj->transform().SetParent(nullptr, true);
        if (auto* body = obj->GetComponent<engine::Rigidbody>()) {
            // A parked car rests frozen in place until something sets it loose; a throw does.
            body->SetConstraints(engine::RigidbodyConstraints::None);
            body->SetIsKinematic(false);
            body->AddForce(transform().forward() * body->mass() * 20, engine::ForceMode::Impulse);
        }
    }
    Invoke(&PlayerController::MakeExplosionFAlse, 1.5f);
}

void PlayerController::MakeColliderTrue() {
    if (liftPhase_ != LiftPhase::Releasing) return;
    liftPhase_ = LiftPhase::Free;
    if (TempForStoringLiftedObj) SetColliders(*TempForStoringLiftedObj, true);
    TempForStoringLiftedObj = nullptr;
}

void PlayerController::MakeExplosionFAlse() { PlayerPrefs::SetInt(PlayerKeys::HaveTheExplosion, 0); }

}  // namespace game
