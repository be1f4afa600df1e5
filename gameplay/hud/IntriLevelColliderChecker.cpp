#include "gameplay/hud/IntriLevelColliderChecker.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/ButtonActionTable.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {

using engine::PlayerPrefs;

namespace {

constexpr float kLiftPopUpAfter = 2.0f;
constexpr float kThrowPopUpAfter = 2.0f;
constexpr float kLevelEndAfter = 5.0f;

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void IntriLevelColliderChecker::OpenJumpPopUp() {
    // The HUD ignores jumps while something is carried: the popup waits until the hands are free.
    if (!TempBoolForJump || PlayerPrefs::GetInt(PlayerKeys::LiftedTheObject) != 0) return;
    SetActiveIfSet(JumpPopUp, true);
    PlayerPrefs::SetInt(PlayerKeys::JumpHelp, 1);
    TempBoolForJump = false;
    engine::Time::SetTimeScale(0);
}

void IntriLevelColliderChecker::Update() {
    // The active character is only known once the level has chosen it.
    if (!PlayerObj) PlayerObj = engine::GameObject::Find("Player");
    if (PlayerObj && DrumObj) {
        DistanceFromPlayer = engine::Vector3::Distance(DrumObj->transform().position(), PlayerObj->transform().position());
        if (DistanceFromPlayer <= kJumpDistance) OpenJumpPopUp();
    }
    if (PlayerPrefs::GetInt(PlayerKeys::JumpHelp) == 2) {
        engine::Time::SetTimeScale(1);
        SetActiveIfSet(JumpPopUp, false);
        Invoke(&IntriLevelColliderChecker::CallLiftPopUp, kLiftPopUpAfter);
        PlayerPrefs::SetInt(PlayerKeys::JumpHelp, 3);
    }
    const int lift = PlayerPrefs::GetInt(PlayerKeys::ShowingLiftIcon);
    if (lift == 2) {
        SetActiveIfSet(LiftPopup1, true);
        engine::Time::SetTimeScale(0);
    }
    if (lift == 3 && TempBoolForLift1) {
        engine::Time::SetTimeScale(1);
        SetActiveIfSet(LiftPopup1, false);
        PlayerPrefs::SetInt(PlayerKeys::ShowingLiftIcon, 4);
        Invoke(&IntriLevelColliderChecker::ShowThrowPopUp, kThrowPopUpAfter);
        TempBoolForLift1 = false;
    }
    if (lift == 5) {
        // A throw before the throw popup opened: the popup is no longer due.
        CancelInvoke(&IntriLevelColliderChecker::ShowThrowPopUp);
        engine::Time::SetTimeScale(1);
        SetActiveIfSet(ThrowPopup, false);
        Invoke(&IntriLevelColliderChecker::CallLevelComplete, kLevelEndAfter);
        PlayerPrefs::SetInt(PlayerKeys::ShowingLiftIcon, 6);
    }
}

void IntriLevelColliderChecker::OnTriggerEnter(engine::Collider& other) {
    // The characters sit below their level slots, so the player is the nearest object named "Player" above the
    // collider (its hands and feet carry colliders of their own).
    for (engine::Transform* t = &other.transform(); t; t = t->parent())
        if (t->gameObject().name() == "Player") return OpenJumpPopUp();
}

void IntriLevelColliderChecker::CallLiftPopUp() {
    SetActiveIfSet(LiftPopup, true);
    engine::Time::SetTimeScale(0);
}

void IntriLevelColliderChecker::ShowThrowPopUp() {
    // Only while the throw is still awaited: the popup closes on the throw and on nothing else.
    if (PlayerPrefs::GetInt(PlayerKeys::ShowingLiftIcon) != 4) return;
    SetActiveIfSet(ThrowPopup, true);
    engine::Time::SetTimeScale(0);
}

void IntriLevelColliderChecker::CallLevelComplete() {
    if (introObj) introObj->SendMessage("CallWellDone");
}

void IntriLevelColliderChecker::OnLiftClose() {
    engine::Time::SetTimeScale(1);
    SetActiveIfSet(LiftPopup, false);
}

const engine::ButtonActionTable<IntriLevelColliderChecker>& IntriLevelColliderChecker::Actions() {
    static const engine::ButtonActionTable<IntriLevelColliderChecker> table{
        {"LiftClose", &IntriLevelColliderChecker::OnLiftClose},
    };
    return table;
}

void IntriLevelColliderChecker::ButtonActions(std::string ClickedButton) { Actions().Run(*this, ClickedButton); }

void IntriLevelColliderChecker::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("PlayerObj", PlayerObj);
    r("DrumObj", DrumObj);
    r("JumpPopUp", JumpPopUp);
    r("LiftPopup", LiftPopup);
    r("LiftPopup1", LiftPopup1);
    r("ThrowPopup", ThrowPopup);
    r("introObj", introObj);
}

void IntriLevelColliderChecker::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &IntriLevelColliderChecker::ButtonActions);
    m.Add("CallLiftPopUp", &IntriLevelColliderChecker::CallLiftPopUp);
    m.Add("ShowThrowPopUp", &IntriLevelColliderChecker::ShowThrowPopUp);
    m.Add("CallLevelComplete", &IntriLevelColliderChecker::CallLevelComplete);
}

}  // namespace game
