#include "gameplay/hud/TaskManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/player/PlayerKeys.h"

#include <string_view>

namespace game {

using engine::PlayerPrefs;

engine::Ref<TaskManager> TaskManager::Instance;

namespace {

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
bool Open(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

}  // namespace

void TaskManager::Awake() {
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    level1_ = scene == "Level1";
    level2_ = scene == "Level2";
}

void TaskManager::Start() {
    Instance = this;
    TempBoolForTaskBtn = true;
    TempBool = true;
    helpChainStarted_ = false;
    PlayerPrefs::SetInt(PlayerKeys::CanShowPunchHelp, 0);
    if (TaskObjFirst)
        engine::Tween::MoveFrom(TaskObjFirst, {{"y", 600}, {"time", 0.2f}, {"easetype", "easeInCubic"}, {"islocal", true},
                                                {"ignoretimescale", true}});
    if (ShowTask) {
        MakeAllInvisible();
        SetActiveIfSet(BlackImg, true);
        SetActiveIfSet(TaskObj, true);
        PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
    }
}

bool TaskManager::AnyTaskPopupOpen() const { return Open(TaskObj) || Open(TaskObj1) || Open(TaskObj2); }

void TaskManager::Update() {
    if (j == 0)
        for (const auto* popup : {&TaskObj, &TaskObj1, &TaskObj2})
            if (Open(*popup)) {
                engine::Time::SetTimeScale(0);
                ++j;
            }
    // A task popup holds the pause panel back while it is open, whoever opened it.
    if (AnyTaskPopupOpen() || Open(Level5Task)) PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);

    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && BackKey()) return;

    if (!level1_) return;
    if (Open(FinalCollectableKeyObject) && FinalCollectableKeyObject->activeInHierarchy() && TempBool) {
        Invoke("ShowkeyHelp", 2.0f);
        TempBool = false;
    }
    const int punchHelp = PlayerPrefs::GetInt(PlayerKeys::CanShowPunchHelp);
    if (punchHelp == 1) {
        Invoke("ShowPunch", 0.5f);
        PlayerPrefs::SetInt(PlayerKeys::CanShowPunchHelp, 2);
    }
    if (punchHelp == 3) SetActiveIfSet(FightHelp, false);
    if (PlayerPrefs::GetInt(PlayerKeys::TempForKeyPopup) == 1 && Homehelp) {
        PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
        engine::Time::SetTimeScale(0);
        Homehelp->SetActive(true);
    }
}

// Closes the first open popup of the back key's list; false when none of them is open.
bool TaskManager::BackKey() {
    if (Open(TaskObj)) {
        CloseTaskObj();
        return true;
    }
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
        RestoreHud();
        SetActiveIfSet(BlackImg, false);
        ClosePausing(SuperPowerObj);
        PlayerPrefs::SetInt(PlayerKeys::TempForSuperPowerPopup, 1);
        return true;
    }
    return false;
}

void TaskManager::OpenPausing(const engine::Ref<engine::GameObject>& popup) {
    PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
    engine::Time::SetTimeScale(0);
    SetActiveIfSet(popup, true);
}

void TaskManager::ClosePausing(const engine::Ref<engine::GameObject>& popup) {
    engine::Time::SetTimeScale(1);
    SetActiveIfSet(popup, false);
    Invoke("MakePauseTrue", 0.2f);
}

// The task popup, closed by its button or the back key.
void TaskManager::CloseTaskObj() {
    engine::Time::SetTimeScale(1);
    RestoreHud();
    SetActiveIfSet(BlackImg, false);
    SetActiveIfSet(TaskObj, false);
    if (level1_ && !helpChainStarted_) {
        helpChainStarted_ = true;
        Invoke("StartingHelp", 0.8f);
    }
    if (level2_ && TempBoolForTaskBtn) {
        TempBoolForTaskBtn = false;
        Invoke("ShowTaskBtnHelp", 2.5f);
    }
    Invoke("MakePauseTrue", 0.2f);
}

void TaskManager::ButtonActions(std::string b) {
    // Rows in the order they are tested; every row clicks.
    if (b == "MapClose") {
        Click();
        ClosePausing(MapHelp);
    } else if (b == "keyHelp1") {
        Click();
        ClosePausing(KeyHelp1);
    } else if (b == "KeyHelp2") {
        Click();
        ClosePausing(KeyHelp2);
    } else if (b == "FightClose") {
        Click();
        SetActiveIfSet(FightHelp, false);
    } else if (b == "HomeClose") {
        Click();
        PlayerPrefs::SetInt(PlayerKeys::TempForKeyPopup, 2);
        ClosePausing(Homehelp);
    } else if (b == "TaskClose") {
        Click();
        j = 0;
        if (PlayerPrefs::GetInt(PlayerKeys::TempAd2) == 0 && PlayerPrefs::GetInt(PlayerKeys::TempForIngameAd) > 0) {
            PlayerPrefs::SetInt(PlayerKeys::TempAd2, 1);
            PlayerPrefs::SetInt(PlayerKeys::TempForIngameAd, 2);
        }
        CloseTaskObj();
    } else if (b == "HealthClose") {
        Click();
        RestoreHud();
        SetActiveIfSet(BlackImg, false);
        ClosePausing(HealthObj);
    } else if (b == "KeyClose") {
        Click();
        RestoreHud();
        SetActiveIfSet(BlackImg, false);
        ClosePausing(KeyObj);
        PlayerPrefs::SetInt(PlayerKeys::TempForKeyPopup, 1);
    } else if (b == "SuperPowerClose") {
        Click();
        RestoreHud();
        SetActiveIfSet(BlackImg, false);
        ClosePausing(SuperPowerObj);
        PlayerPrefs::SetInt(PlayerKeys::TempForSuperPowerPopup, 1);
    } else if (b == "Level5TaskClose") {
        Click();
        RestoreHud();
        SetActiveIfSet(BlackImg, false);
        SetActiveIfSet(Level5cam, false);
        ClosePausing(Level5Task);
    } else if (b == "TaskClose1" || b == "TaskClose2") {
        Click();
        j = 0;
        const auto& popup = b == "TaskClose1" ? TaskObj1 : TaskObj2;
        if (popup) {
            popup->SetActive(false);
            engine::Time::SetTimeScale(1);
        }
        Invoke("MakePauseTrue", 0.2f);
    } else if (b == "TaskBtnClose") {
        Click();
        ClosePausing(TaskBtnPopup);
    } else if (b == "StartingClose") {
        Click();
        MakeMapTrue();
        ClosePausing(StartingHelpObj);
        Invoke("ShowMapHelp", 1.5f);
        Invoke("ShowkeyHelp2", 2.5f);
    }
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
void TaskManager::MakeMapTrue() { SetActiveIfSet(MapObj, true); }
void TaskManager::close2() { SetActiveIfSet(TaskObj2, false); }

void TaskManager::MakeAllInvisible() {
    for (const auto* go : {&LiftImg, &ThrowImg, &kickBtn, &PunchBtn, &HealthImg, &JumpImg, &MoveImg, &BlackImg, &MapObj})
        SetActiveIfSet(*go, false);
}

void TaskManager::RestoreHud() {
    // The HUD's frame step hides the lift and throw icons again at once where the lift flags say so.
    for (const auto* go : {&LiftImg, &ThrowImg, &kickBtn, &PunchBtn, &HealthImg, &JumpImg, &MoveImg, &MapObj})
        SetActiveIfSet(*go, true);
    SetActiveIfSet(BlackImg, false);
    j = 0;
}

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

void TaskManager::RegisterMethods(engine::MethodTable& m) {
    m.Add("ButtonActions", &TaskManager::ButtonActions);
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
        SetActiveIfSet(*go, on);
    if (!on) SetActiveIfSet(BlackImg, false);
}

void PopUpManager::ShowMap() {
    if (TouchObj) TouchObj->SendMessage("MakeCentre");
    Hud(false);
    for (const auto* go : {&BlackImg, &Level1PopUp4, &Level1Arrow3, &MapObj1, &DestObj}) SetActiveIfSet(*go, true);
}

void PopUpManager::ShowingThrowIcon() {
    if (TouchObj) TouchObj->SendMessage("MakeCentre");
    Hud(false);
    for (const auto* go : {&BlackImg, &Level1PopUp3, &Level1Arrow2, &ThrowImg}) SetActiveIfSet(*go, true);
}

void PopUpManager::ButtonActions(std::string ClickedButton) {
    if (ClickedButton != "Back" || engine::SceneManager::GetActiveScene().name != "Level1") return;
    if (Open(Level1PopUp1)) {
        Level1PopUp1->SetActive(false);
        Hud(true);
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

void PopUpManager::RegisterMethods(engine::MethodTable& m) {
    m.Add("ShowMap", &PopUpManager::ShowMap);
    m.Add("ShowingThrowIcon", &PopUpManager::ShowingThrowIcon);
    m.Add("ButtonActions", &PopUpManager::ButtonActions);
}

}  // namespace game
