/*
 * Each frame the HUD polls saved integers and the player's health and turns them into bar fills,
 * icon visibility and back-key handling. Button presses arrive by action name and go through one
 * table to their handlers, which call the player, change the time scale or only write a key.
 * Delayed steps run through `Invoke`; `TempBoolForLift` and `TempBoolForpause` keep the per-frame
 * polling from scheduling the same step again and again.
 */
#include "gameplay/hud/UiManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/ButtonActionTable.h"
#include "engine/ui/Image.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/hud/TaskManager.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerKeys.h"

namespace game {

using engine::PlayerPrefs;

namespace {

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// `IsJump` lives in the saved prefs, so a jump left over from an earlier run is cleared here.
// `LiftAch` is written only when missing, so a 1 earned earlier survives.
void UiManager::Start() {
    PlayerObj = engine::GameObject::Find("Player");
    PlayerPrefs::SetInt(PlayerKeys::IsJump, 0);
    TempBoolForpause = true;
    TempBoolForLift = true;
    if (!PlayerPrefs::HasKey(PlayerKeys::LiftAch)) PlayerPrefs::SetInt(PlayerKeys::LiftAch, 0);
}

// Null when there is no "Player" object or it has no PlayerController, so callers test the result.
PlayerController* UiManager::Player() {
    // Looked up again before use: the handle is empty until a character is active, and after it is destroyed.
    if (!PlayerObj) PlayerObj = engine::GameObject::Find("Player");
    return PlayerObj ? PlayerObj->GetComponent<PlayerController>() : nullptr;
}

void UiManager::Update() {
    // `PunchValue` counts to 100 for a full bar: 45 fills 0.45 of it. At 100 `OnPunch` switches to
    // the super power.
    if (SuperPowerImg) SuperPowerImg->fillAmount = PlayerPrefs::GetInt(PlayerKeys::PunchValue) * 0.01f;
    PlayerController* player = Player();
    // Without a player the bar keeps its last fill.
    if (HealthOfPlayer && player) HealthOfPlayer->fillAmount = player->HealthOfThePlayer * 0.01f;

    const int canLift = PlayerPrefs::GetInt(PlayerKeys::CanLift);
    const int lifted = PlayerPrefs::GetInt(PlayerKeys::LiftedTheObject);
    if (canLift == 1) SetActiveIfSet(LiftObjImg, true);
    // `lifted` stays 1 for as long as something is carried, so the flag lets one frame schedule
    // the throw icon. It is set again once `lifted` is 0, or by `MakeTempTrue` after a throw
    // press.
    if (lifted == 1 && TempBoolForLift) {
        SetActiveIfSet(LiftObjImg, false);
        Invoke(&UiManager::MakeThrowTrue, 1.0f);
        TempBoolForLift = false;
    }
    // Runs every frame with empty hands, so a throw icon that `MakeThrowTrue` turns on after the
    // object is already gone is hidden again at the next update.
    if (lifted == 0) {
        SetActiveIfSet(ThrowObjImg, false);
        TempBoolForLift = true;
    }
    // Must stay after the `canLift` test above: with both keys at 1 that test shows the icon and
    // this line hides it in the same frame.
    if (canLift == 0 || lifted == 1) SetActiveIfSet(LiftObjImg, false);

    BackKey();
}

void UiManager::BackKey() {
    // `GetKey` is true in every frame the key is held, hence the guard flag in both branches
    // below.
    if (!engine::Input::GetKey(engine::KeyCode::Escape) || PlayerPrefs::GetInt(PlayerKeys::CanShowPause) != 1)
        return;
    if (!PauseObj) return;
    if (!PauseObj->activeSelf() && TempBoolForpause) {
        // The game runs on for half a second behind the panel, then freezes.
        PauseObj->SetActive(true);
        TempBoolForpause = false;
        // One step both freezes the game and frees the guard, so the key cannot close the panel
        // while the freeze it scheduled is still pending.
        Invoke(&UiManager::MakePauseBoolTrue, 0.5f);
    } else if (PauseObj->activeSelf() && TempBoolForpause) {
        PauseObj->SetActive(false);
        engine::Time::SetTimeScale(1);
        TempBoolForpause = false;
        Invoke(&UiManager::MakePauseBoolTrue1, 0.5f);
    }
}

void UiManager::MakePauseBoolTrue() {
    TempBoolForpause = true;
    engine::Time::SetTimeScale(0);
}

void UiManager::MakePauseBoolTrue1() { TempBoolForpause = true; }

void UiManager::MakeThrowTrue() { SetActiveIfSet(ThrowObjImg, true); }

// Runs 1 s after a throw press. If the object is still carried, the next update schedules the
// throw icon again: pressed at 0 s, re-armed at 1 s, icon back at about 2 s.
void UiManager::MakeTempTrue() {
    PlayerPrefs::SetInt(PlayerKeys::TempForLiftingObj, 0);
    TempBoolForLift = true;
}

// The games-service achievements screen opens through the platform facade's `ShowAcheivments`, which is not in
// this build's level yet: the step is kept so the intro's first lift schedules it as designed.
void UiManager::CheckAch() {}

void UiManager::CancelPendingFreeze() {
    if (!IsInvoking(&UiManager::MakePauseBoolTrue)) return;
    CancelInvoke(&UiManager::MakePauseBoolTrue);
    // The cancelled step also re-armed the toggle guard; keep the half-second lock between toggles.
    Invoke(&UiManager::MakePauseBoolTrue1, 0.5f);
}

// Moves the help on from step 2 only, so presses at other steps leave it alone.
void UiManager::AdvancePunchHelp() {
    if (PlayerPrefs::GetInt(PlayerKeys::CanShowPunchHelp) == 2) PlayerPrefs::SetInt(PlayerKeys::CanShowPunchHelp, 3);
}

// The level's buttons, one handler per action name bound in content.
const engine::ButtonActionTable<UiManager>& UiManager::Actions() {
    // Built on the first call and shared by `ButtonActions` and `RegisterMethods`, so a new button
    // needs just one entry here.
    static const engine::ButtonActionTable<UiManager> table{
        {"Punch", &UiManager::OnPunch},
        {"Kick", &UiManager::OnKick},
        {"Jump", &UiManager::OnJump},
        {"LiftUp", &UiManager::OnLiftUp},
        {"Throw", &UiManager::OnThrow},
        {"PauseClose", &UiManager::OnPauseClose},
        {"PauseHome", &UiManager::OnPauseHome},
        {"PauseRetry", &UiManager::OnPauseRetry},
        {"ShowTask", &UiManager::OnShowTask},
    };
    return table;
}

void UiManager::ButtonActions(std::string Button) { Actions().Run(*this, Button); }

void UiManager::OnPunch() {
    // While something is carried the press is dropped whole, and the punch help does not advance
    // either.
    if (PlayerPrefs::GetInt(PlayerKeys::LiftedTheObject) != 0) return;
    AdvancePunchHelp();
    if (PlayerController* p = Player()) {
        if (PlayerPrefs::GetInt(PlayerKeys::PunchValue) < 100)
            p->PunchFunction();
        else
            p->SuperPowerFunction();
    }
}

void UiManager::OnKick() {
    if (PlayerPrefs::GetInt(PlayerKeys::LiftedTheObject) != 0) return;
    AdvancePunchHelp();
    if (PlayerController* p = Player()) p->KickFunction();
}

void UiManager::OnJump() {
    if (PlayerPrefs::GetInt(PlayerKeys::LiftedTheObject) != 0) return;
    if (SoundController::Static()) SoundController::Static()->PlayJumpSound();
    // The jump is not a call on the player: the press only leaves `IsJump` at 1, and within this
    // class only `Start` puts it back to 0.
    if (PlayerPrefs::GetInt(PlayerKeys::JumpHelp) == 1) PlayerPrefs::SetInt(PlayerKeys::JumpHelp, 2);
    PlayerPrefs::SetInt(PlayerKeys::IsJump, 1);
}

// "LiftUp" and "Throw" are passed on whatever is carried; the player's own checks decide.
void UiManager::OnLiftUp() {
    // The lift help moves from 2 to 3 here and from 4 to 5 in `OnThrow`; the step from 3 to 4 is
    // not made in this class.
    if (PlayerPrefs::GetInt(PlayerKeys::ShowingLiftIcon) == 2) {
        PlayerPrefs::SetInt(PlayerKeys::ShowingLiftIcon, 3);
        PlayerPrefs::SetInt(PlayerKeys::LiftAch, 1);
        Invoke(&UiManager::CheckAch, 1.0f);
    }
    // Covers lifts outside the help. It is set by the press itself, before the player decides
    // whether anything is lifted.
    if (PlayerPrefs::GetInt(PlayerKeys::LiftAch) == 0) PlayerPrefs::SetInt(PlayerKeys::LiftAch, 1);
    if (PlayerController* p = Player()) p->LiftUpFunction();
}

void UiManager::OnThrow() {
    if (PlayerPrefs::GetInt(PlayerKeys::ShowingLiftIcon) == 4) PlayerPrefs::SetInt(PlayerKeys::ShowingLiftIcon, 5);
    SetActiveIfSet(ThrowObjImg, false);
    Invoke(&UiManager::MakeTempTrue, 1.0f);
    // Every press costs 5 health, also one that throws nothing.
    if (PlayerController* p = Player()) {
        p->ThrowFunction();
        p->HealthOfThePlayer -= 5;
    }
}

void UiManager::OnPauseClose() {
    // Cancel before releasing the time scale; otherwise a freeze still due would set it back to 0
    // after the panel is gone.
    CancelPendingFreeze();
    SetActiveIfSet(PauseObj, false);
    engine::Time::SetTimeScale(1);
}

void UiManager::OnPauseHome() {
    CancelPendingFreeze();
    // The panel has normally set the time scale to 0 by now, and it is not tied to a scene, so it
    // is restored before loading.
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene("Menu");
}

void UiManager::OnPauseRetry() {
    CancelPendingFreeze();
    engine::Time::SetTimeScale(1);
    // Loads the running scene again by name, so one handler serves every level.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

void UiManager::OnShowTask() {
    if (TaskManager::Instance()) TaskManager::Instance()->MakeMapFalse();
    // The task popup holds the pause panel back while it is open (its close reopens the gate).
    PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
    SetActiveIfSet(TaskObj, true);
    // Freezes at once, unlike the pause panel with its half-second delay.
    engine::Time::SetTimeScale(0);
}

// The two guard flags are left out; `Start` sets both to true.
void UiManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("PlayerObj", PlayerObj);
    r("LiftObjImg", LiftObjImg);
    r("ThrowObjImg", ThrowObjImg);
    r("SuperPowerImg", SuperPowerImg);
    r("HealthOfPlayer", HealthOfPlayer);
    r("PauseObj", PauseObj);
    r("TaskObj", TaskObj);
}

// All five steps passed to `Invoke` in this class are listed here under their own names; keep the
// two in step when renaming or adding one.
void UiManager::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &UiManager::ButtonActions);
    m.Add("MakePauseBoolTrue", &UiManager::MakePauseBoolTrue);
    m.Add("MakePauseBoolTrue1", &UiManager::MakePauseBoolTrue1);
    m.Add("MakeThrowTrue", &UiManager::MakeThrowTrue);
    m.Add("MakeTempTrue", &UiManager::MakeTempTrue);
    m.Add("CheckAch", &UiManager::CheckAch);
}

}  // namespace game
