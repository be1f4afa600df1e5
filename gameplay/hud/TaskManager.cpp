/*
 * Shows the task and help popups of a level and freezes the game while the pausing ones are open.
 * OpenPausing stops time and forbids the pause panel; ClosePausing restarts time and lets
 * MakePauseTrue allow the panel again 0.2 s later. Buttons reach their handlers by name through
 * ButtonActions, while the Escape key goes through BackKey. Follow-up popups are chained with
 * Invoke, and progress shared with other scripts sits in preference keys. PopUpManager is a
 * separate component that swaps the HUD for an overlay and a card without touching the time scale.
 */
#include "gameplay/hud/TaskManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ButtonActionTable.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/hud/HudHold.h"
#include "gameplay/player/PlayerKeys.h"

#include <string_view>

namespace game {

using engine::PlayerPrefs;

namespace {

// Lets other code reach the level's manager through engine state; the TaskManager whose Start ran
// last is the one held.
struct TaskManagerState {
    engine::Ref<TaskManager> Instance;
};

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Tests the object's own flag, so a popup under a hidden parent still counts as open.
bool Open(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
void Click() {
    if (SoundController::Static()) SoundController::Static()->PlayClickSound();
}

}  // namespace

engine::Ref<TaskManager>& TaskManager::Instance() { return engine::Engine::Get().State<TaskManagerState>().Instance; }

void TaskManager::Awake() {
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    level1_ = scene == "Level1";
    level2_ = scene == "Level2";
}

void TaskManager::Start() {
    // Set in Start, so code that runs earlier in the level does not get this object from
    // Instance().
    Instance() = this;
    TempBoolForTaskBtn = true;
    TempBool = true;
    helpChainStarted_ = false;
    PlayerPrefs::SetInt(PlayerKeys::CanShowPunchHelp, 0);
    // Slides the first task card in from a local y of 600 within 0.2 s. It must ignore the time
    // scale, because Update stops time as soon as it sees an open task popup.
    if (TaskObjFirst)
        engine::Tween::MoveFrom(TaskObjFirst, {{"y", 600}, {"time", 0.2f}, {"easetype", "easeInCubic"}, {"islocal", true},
                                                {"ignoretimescale", true}});
    if (ShowTask) {
        // Has to come before the overlay is shown, since it hides BlackImg as well. Time is not
        // stopped here; the next Update does that.
        MakeAllInvisible();
        SetActiveIfSet(BlackImg, true);
        SetActiveIfSet(TaskObj, true);
        PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
    }
}

bool TaskManager::AnyTaskPopupOpen() const { return Open(TaskObj) || Open(TaskObj1) || Open(TaskObj2); }

void TaskManager::Update() {
    // A non-zero j means the freeze has been applied, so the time scale is written once per
    // opening and not every frame. The closing paths set j back to 0; one that did not would leave
    // the next task popup running in live time.
    if (j == 0)
        for (const auto* popup : {&TaskObj, &TaskObj1, &TaskObj2})
            if (Open(*popup)) {
                engine::Time::SetTimeScale(0);
                ++j;
            }
    // A task popup holds the pause panel back while it is open, whoever opened it.
    if (AnyTaskPopupOpen() || Open(Level5Task)) PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);

    // When Escape closes a popup, the rest of this Update is skipped and the Level1 steps are
    // polled again next frame.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && BackKey()) return;

    if (!level1_) return;
    // TempBool lets the key help be scheduled once, 2 s after the key object is first seen active.
    if (Open(FinalCollectableKeyObject) && FinalCollectableKeyObject->activeInHierarchy() && TempBool) {
        Invoke(&TaskManager::ShowkeyHelp, 2.0f);
        TempBool = false;
    }
    const int punchHelp = PlayerPrefs::GetInt(PlayerKeys::CanShowPunchHelp);
    if (punchHelp == 1) {
        Invoke(&TaskManager::ShowPunch, 0.5f);
        // Advancing the key in the same frame stops the next Update from scheduling ShowPunch
        // again.
        PlayerPrefs::SetInt(PlayerKeys::CanShowPunchHelp, 2);
    }
    if (punchHelp == 3) SetActiveIfSet(FightHelp, false);
    // Runs every frame while the key is 1, so closing Homehelp must also move the key to 2;
    // otherwise the next Update would open it again.
    if (PlayerPrefs::GetInt(PlayerKeys::TempForKeyPopup) == 1 && Homehelp) {
        PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
        engine::Time::SetTimeScale(0);
        Homehelp->SetActive(true);
    }
}

// Closes the first open popup of the back key's list; false when none of them is open.
bool TaskManager::BackKey() {
    // Goes through CloseTaskObj because this popup also has to give the HUD back and start the
    // follow-up help. The preference writes in OnTaskClose are not made on this path.
    if (Open(TaskObj)) {
        CloseTaskObj();
        return true;
    }
    // List order is closing order, one popup per press: with MapHelp and KeyHelp1 both open, the
    // first press closes MapHelp and the second KeyHelp1.
    for (const auto* popup : {&MapHelp, &KeyHelp2, &KeyHelp1})
        if (Open(*popup)) {
            ClosePausing(*popup);
            return true;
        }
    if (Open(Homehelp)) {
        PlayerPrefs::SetInt(PlayerKeys::TempForKeyPopup, 2);
        ClosePausing(Homehelp);
        return true;
    }
    for (const auto* popup : {&TaskBtnPopup, &HealthObj})
        if (Open(*popup)) {
            ClosePausing(*popup);
            return true;
        }
    if (Open(SuperPowerObj)) {
        OnSuperPowerClose();
        return true;
    }
    return false;
}

// Each popup opened here needs a close that restores both the time scale and CanShowPause, which
// ClosePausing does.
void TaskManager::OpenPausing(const engine::Ref<engine::GameObject>& popup) {
    PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
    engine::Time::SetTimeScale(0);
    SetActiveIfSet(popup, true);
}

void TaskManager::ClosePausing(const engine::Ref<engine::GameObject>& popup) {
    engine::Time::SetTimeScale(1);
    SetActiveIfSet(popup, false);
    // The key is not raised at once, so a script that reads it in the frame of the closing Escape
    // press still finds the value left by the opening.
    Invoke(&TaskManager::MakePauseTrue, 0.2f);
}

// The task popup, closed by its button or the back key.
void TaskManager::CloseTaskObj() {
    engine::Time::SetTimeScale(1);
    RestoreHud();
    SetActiveIfSet(BlackImg, false);
    SetActiveIfSet(TaskObj, false);
    // The task popup can be closed more than once in a level, and the flag keeps the help chain to
    // a single run: StartingHelp after 0.8 s, then from its close button the map help after 1.5 s
    // and KeyHelp2 after 2.5 s.
    if (level1_ && !helpChainStarted_) {
        helpChainStarted_ = true;
        Invoke(&TaskManager::StartingHelp, 0.8f);
    }
    // Level2 has a single follow-up, the task button help, limited to one run by
    // TempBoolForTaskBtn.
    if (level2_ && TempBoolForTaskBtn) {
        TempBoolForTaskBtn = false;
        Invoke(&TaskManager::ShowTaskBtnHelp, 2.5f);
    }
    Invoke(&TaskManager::MakePauseTrue, 0.2f);
}

// The popups' buttons; every one clicks.
const engine::ButtonActionTable<TaskManager>& TaskManager::Actions() {
    // Built on the first call and shared by all instances. The names are matched as text, so keep
    // their uneven capitals, as in "keyHelp1" and "KeyHelp2", in step with the buttons.
    static const engine::ButtonActionTable<TaskManager> table{
        {"MapClose", &TaskManager::OnMapClose},
        {"keyHelp1", &TaskManager::OnKeyHelp1Close},
        {"KeyHelp2", &TaskManager::OnKeyHelp2Close},
        {"FightClose", &TaskManager::OnFightClose},
        {"HomeClose", &TaskManager::OnHomeClose},
        {"TaskClose", &TaskManager::OnTaskClose},
        {"HealthClose", &TaskManager::OnHealthClose},
        {"KeyClose", &TaskManager::OnKeyClose},
        {"SuperPowerClose", &TaskManager::OnSuperPowerClose},
        {"Level5TaskClose", &TaskManager::OnLevel5TaskClose},
        {"TaskClose1", &TaskManager::OnTaskClose1},
        {"TaskClose2", &TaskManager::OnTaskClose2},
        {"TaskBtnClose", &TaskManager::OnTaskBtnClose},
        {"StartingClose", &TaskManager::OnStartingClose},
    };
    return table;
}

void TaskManager::ButtonActions(std::string ClickedButton) {
    // Checked before running, so a name that is not in the table makes no sound.
    if (Actions().Has(ClickedButton)) Click();
    Actions().Run(*this, ClickedButton);
}

void TaskManager::OnMapClose() { ClosePausing(MapHelp); }
void TaskManager::OnKeyHelp1Close() { ClosePausing(KeyHelp1); }
void TaskManager::OnKeyHelp2Close() { ClosePausing(KeyHelp2); }
// ShowPunch opens this help without stopping time, so closing it leaves the time scale and the
// pause key alone.
void TaskManager::OnFightClose() { SetActiveIfSet(FightHelp, false); }

void TaskManager::OnHomeClose() {
    PlayerPrefs::SetInt(PlayerKeys::TempForKeyPopup, 2);
    ClosePausing(Homehelp);
}

void TaskManager::OnTaskClose() {
    j = 0;
    // Setting TempAd2 to 1 makes this branch run once, until something puts that key back to 0.
    if (PlayerPrefs::GetInt(PlayerKeys::TempAd2) == 0 && PlayerPrefs::GetInt(PlayerKeys::TempForIngameAd) > 0) {
        PlayerPrefs::SetInt(PlayerKeys::TempAd2, 1);
        PlayerPrefs::SetInt(PlayerKeys::TempForIngameAd, 2);
    }
    CloseTaskObj();
}

// For popups that cover the HUD: the controls return first, then time restarts and the pause panel
// is released.
void TaskManager::CloseWithHud(const engine::Ref<engine::GameObject>& popup) {
    RestoreHud();
    SetActiveIfSet(BlackImg, false);
    ClosePausing(popup);
}

void TaskManager::OnHealthClose() { CloseWithHud(HealthObj); }

void TaskManager::OnKeyClose() {
    CloseWithHud(KeyObj);
    // On Level1 this value makes the next Update open Homehelp, so closing the key popup leads
    // straight to that one.
    PlayerPrefs::SetInt(PlayerKeys::TempForKeyPopup, 1);
}

void TaskManager::OnSuperPowerClose() {
    CloseWithHud(SuperPowerObj);
    PlayerPrefs::SetInt(PlayerKeys::TempForSuperPowerPopup, 1);
}

void TaskManager::OnLevel5TaskClose() {
    SetActiveIfSet(Level5cam, false);
    CloseWithHud(Level5Task);
}

// Unlike ClosePausing, this restarts time only if the card exists. Resetting j lets the next card
// freeze the game again.
void TaskManager::CloseCard(const engine::Ref<engine::GameObject>& card) {
    j = 0;
    if (card) {
        card->SetActive(false);
        engine::Time::SetTimeScale(1);
    }
    Invoke(&TaskManager::MakePauseTrue, 0.2f);
}

void TaskManager::OnTaskClose1() { CloseCard(TaskObj1); }
void TaskManager::OnTaskClose2() { CloseCard(TaskObj2); }
void TaskManager::OnTaskBtnClose() { ClosePausing(TaskBtnPopup); }

void TaskManager::OnStartingClose() {
    // Undoes the MakeMapFalse from StartingHelp, before the map help that is scheduled below
    // appears.
    MakeMapTrue();
    ClosePausing(StartingHelpObj);
    Invoke(&TaskManager::ShowMapHelp, 1.5f);
    Invoke(&TaskManager::ShowkeyHelp2, 2.5f);
}

void TaskManager::StartingHelp() {
    MakeMapFalse();
    OpenPausing(StartingHelpObj);
}
void TaskManager::ShowMapHelp() { OpenPausing(MapHelp); }
void TaskManager::ShowkeyHelp() { OpenPausing(KeyHelp1); }
void TaskManager::ShowkeyHelp2() { OpenPausing(KeyHelp2); }
void TaskManager::ShowTaskBtnHelp() { OpenPausing(TaskBtnPopup); }
void TaskManager::ShowPunch() { SetActiveIfSet(FightHelp, true); }
void TaskManager::MakePauseTrue() { PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 1); }
void TaskManager::MakeMapFalse() { SetActiveIfSet(MapObj, false); }
// Showing goes through HudHold so that a map the level holds back stays off; hiding needs no such
// check.
void TaskManager::MakeMapTrue() { HudHold::Show(MapObj, true); }
void TaskManager::close2() { SetActiveIfSet(TaskObj2, false); }

void TaskManager::MakeAllInvisible() {
    for (const auto* go : {&LiftImg, &ThrowImg, &kickBtn, &PunchBtn, &HealthImg, &JumpImg, &MoveImg, &BlackImg, &MapObj})
        SetActiveIfSet(*go, false);
}

void TaskManager::RestoreHud() {
    // The HUD's frame step hides the lift and throw icons again at once where the lift flags say so; what the
    // level holds back (the assistant levels' fight buttons and radar before the meeting) stays off.
    for (const auto* go : {&LiftImg, &ThrowImg, &kickBtn, &PunchBtn, &HealthImg, &JumpImg, &MoveImg, &MapObj})
        HudHold::Show(*go, true);
    SetActiveIfSet(BlackImg, false);
    // Rearms the freeze in Update for every close that restores the HUD, including the back key's
    // close of the task popup.
    j = 0;
}

// Content fills the fields by these strings. The run-once flags are left out because Start sets
// them anew.
void TaskManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("ShowTask", ShowTask);
    r("TaskObj", TaskObj);
    r("TaskObj1", TaskObj1);
    r("TaskObj2", TaskObj2);
    r("TaskObjFirst", TaskObjFirst);
    r("HealthObj", HealthObj);
    r("KeyObj", KeyObj);
    r("SuperPowerObj", SuperPowerObj);
    r("Level5Task", Level5Task);
    r("Level5cam", Level5cam);
    r("StartingHelpObj", StartingHelpObj);
    r("MapHelp", MapHelp);
    r("KeyHelp1", KeyHelp1);
    r("KeyHelp2", KeyHelp2);
    r("Homehelp", Homehelp);
    r("TaskBtnPopup", TaskBtnPopup);
    r("FightHelp", FightHelp);
    r("FinalCollectableKeyObject", FinalCollectableKeyObject);
    r("LiftImg", LiftImg);
    r("ThrowImg", ThrowImg);
    r("kickBtn", kickBtn);
    r("PunchBtn", PunchBtn);
    r("HealthImg", HealthImg);
    r("JumpImg", JumpImg);
    r("MoveImg", MoveImg);
    r("BlackImg", BlackImg);
    r("MapObj", MapObj);
}

// These strings are the names the methods can be called by from outside, so renaming a C++ method
// must not change its string.
void TaskManager::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "ButtonActions", &TaskManager::ButtonActions);
    m.Add("StartingHelp", &TaskManager::StartingHelp);
    m.Add("ShowMapHelp", &TaskManager::ShowMapHelp);
    m.Add("ShowkeyHelp", &TaskManager::ShowkeyHelp);
    m.Add("ShowkeyHelp2", &TaskManager::ShowkeyHelp2);
    m.Add("ShowTaskBtnHelp", &TaskManager::ShowTaskBtnHelp);
    m.Add("ShowPunch", &TaskManager::ShowPunch);
    m.Add("MakePauseTrue", &TaskManager::MakePauseTrue);
    m.Add("MakeMapFalse", &TaskManager::MakeMapFalse);
    m.Add("MakeMapTrue", &TaskManager::MakeMapTrue);
    m.Add("close2", &TaskManager::close2);
}

// PopUpManager.

void PopUpManager::Hud(bool on) {
    for (const auto* go : {&LiftImg, &ThrowImg, &kickBtn, &PunchBtn, &HealthImg, &JumpImg, &MoveImg, &MapObj})
        HudHold::Show(*go, on);
    // The overlay is cleared only when hiding; a caller that wants it turns it on afterwards, and
    // OnBack clears it itself after showing the HUD.
    if (!on) SetActiveIfSet(BlackImg, false);
}

void PopUpManager::ShowMap() {
    if (TouchObj) TouchObj->SendMessage("MakeCentre");
    Hud(false);
    // Must follow Hud(false), which would switch the overlay off again. MapObj1 is a separate
    // object from the HUD's MapObj, which stays hidden here.
    for (const auto* go : {&BlackImg, &Level1PopUp4, &Level1Arrow3, &MapObj1, &DestObj}) SetActiveIfSet(*go, true);
}

void PopUpManager::ShowingThrowIcon() {
    if (TouchObj) TouchObj->SendMessage("MakeCentre");
    Hud(false);
    // ThrowImg was hidden with the other controls just above and comes back alone, as the one
    // control on the overlay.
    for (const auto* go : {&BlackImg, &Level1PopUp3, &Level1Arrow2, &ThrowImg}) SetActiveIfSet(*go, true);
}

const engine::ButtonActionTable<PopUpManager>& PopUpManager::Actions() {
    static const engine::ButtonActionTable<PopUpManager> table{{"Back", &PopUpManager::OnBack}};
    return table;
}

void PopUpManager::ButtonActions(std::string ClickedButton) { Actions().Run(*this, ClickedButton); }

void PopUpManager::OnBack() {
    if (engine::SceneManager::GetActiveScene().name != "Level1") return;
    if (Open(Level1PopUp1)) {
        Level1PopUp1->SetActive(false);
        Hud(true);
        // Hud(true) asks for the map too, so it is hidden again here: after the first card the map
        // stays off, while closing Level1PopUp4 leaves it to Hud(true).
        SetActiveIfSet(MapObj, false);
        SetActiveIfSet(BlackImg, false);
    }
    if (Open(Level1PopUp4)) {
        Level1PopUp4->SetActive(false);
        SetActiveIfSet(Level1Arrow3, false);
        Hud(true);
        SetActiveIfSet(BlackImg, false);
    }
}

void PopUpManager::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("LiftImg", LiftImg);
    r("ThrowImg", ThrowImg);
    r("kickBtn", kickBtn);
    r("PunchBtn", PunchBtn);
    r("HealthImg", HealthImg);
    r("JumpImg", JumpImg);
    r("MoveImg", MoveImg);
    r("BlackImg", BlackImg);
    r("MapObj", MapObj);
    r("Level1PopUp1", Level1PopUp1);
    r("Level1PopUp3", Level1PopUp3);
    r("Level1PopUp4", Level1PopUp4);
    r("Level1Arrow2", Level1Arrow2);
    r("Level1Arrow3", Level1Arrow3);
    r("MapObj1", MapObj1);
    r("DestObj", DestObj);
    r("TouchObj", TouchObj);
}

// ShowMap and ShowingThrowIcon have no caller in this class; these names let them be called from
// outside.
void PopUpManager::RegisterMethods(engine::MethodTable& m) {
    m.Add("ShowMap", &PopUpManager::ShowMap);
    m.Add("ShowingThrowIcon", &PopUpManager::ShowingThrowIcon);
    Actions().Register(m, "ButtonActions", &PopUpManager::ButtonActions);
}

}  // namespace game
