// TaskManager: the level's task and help popups. It opens the task popup when the level starts (`ShowTask`),
// pauses the game whenever one of its task popups is open, runs the help chain of "Level1" and the task-button
// help of "Level2", closes popups on their buttons and on the back key, and reopens the pause gate
// ("CanShowPause") 0.2 s after a popup closes (`MakePauseTrue`). Every popup it opens sets the gate to 0 and the
// time scale to 0 (the fight help excepted); a task popup opened by someone else (the HUD's task button, the
// player's task triggers) closes the gate too while it is open.
//
// The "Level1" help chain (starting help, map help, second key help) starts at the first close of the task
// popup and runs once per level load; reopening the task list later does not restart it.
//
// `PopUpManager`: two more "Level1" help cards that the scene opens itself (`ShowMap`, `ShowingThrowIcon`) and
// closes on "Back"; it touches neither the time scale nor the pause gate.
//
// Depends on engine/core, engine/prefs, engine/input and engine/tween; calls SoundController.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
template <class C>
class ButtonActionTable;
}

namespace game {

class TaskManager : public engine::Behaviour {
    BT_OBJECT(TaskManager, engine::Behaviour)
public:
    // The task manager of the running level; set when it starts, empty once it is gone. Kept in the running
    // game's state (one per Engine).
    static engine::Ref<TaskManager>& Instance();

    bool ShowTask = false;
    engine::Ref<engine::GameObject> TaskObj, TaskObj1, TaskObj2, TaskObjFirst;
    engine::Ref<engine::GameObject> HealthObj, KeyObj, SuperPowerObj, Level5Task, Level5cam;
    engine::Ref<engine::GameObject> StartingHelpObj, MapHelp, KeyHelp1, KeyHelp2, Homehelp, TaskBtnPopup;
    engine::Ref<engine::GameObject> FightHelp, FinalCollectableKeyObject;
    engine::Ref<engine::GameObject> LiftImg, ThrowImg, kickBtn, PunchBtn, HealthImg, JumpImg, MoveImg;
    engine::Ref<engine::GameObject> BlackImg, MapObj;
    bool TempBool = true;
    bool TempBoolForTaskBtn = true;
    int j = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void ButtonActions(std::string ClickedButton);
    static const engine::ButtonActionTable<TaskManager>& Actions();

    // Timed steps, scheduled by name.
    void StartingHelp();
    void ShowMapHelp();
    void ShowkeyHelp();
    void ShowkeyHelp2();
    void ShowTaskBtnHelp();
    void ShowPunch();
    void MakePauseTrue();

    void MakeMapFalse();
    void MakeMapTrue();
    void MakeAllInvisible();
    void RestoreHud();
    void close2();

private:
    void OnMapClose();
    void OnKeyHelp1Close();
    void OnKeyHelp2Close();
    void OnFightClose();
    void OnHomeClose();
    void OnTaskClose();
    void OnHealthClose();
    void OnKeyClose();
    void OnSuperPowerClose();
    void OnLevel5TaskClose();
    void OnTaskClose1();
    void OnTaskClose2();
    void OnTaskBtnClose();
    void OnStartingClose();
    void CloseWithHud(const engine::Ref<engine::GameObject>& popup);
    void CloseCard(const engine::Ref<engine::GameObject>& card);
    void OpenPausing(const engine::Ref<engine::GameObject>& popup);
    void ClosePausing(const engine::Ref<engine::GameObject>& popup);
    void CloseTaskObj();
    bool BackKey();
    bool AnyTaskPopupOpen() const;

    bool level1_ = false, level2_ = false;
    bool helpChainStarted_ = false;
};

class PopUpManager : public engine::Behaviour {
    BT_OBJECT(PopUpManager, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> LiftImg, ThrowImg, kickBtn, PunchBtn, HealthImg, JumpImg, MoveImg;
    engine::Ref<engine::GameObject> BlackImg, MapObj;
    engine::Ref<engine::GameObject> Level1PopUp1, Level1PopUp3, Level1PopUp4, Level1Arrow2, Level1Arrow3;
    engine::Ref<engine::GameObject> MapObj1, DestObj, TouchObj;

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void ShowMap();
    void ShowingThrowIcon();
    void ButtonActions(std::string ClickedButton);
    static const engine::ButtonActionTable<PopUpManager>& Actions();

private:
    void OnBack();
    void Hud(bool on);
};

}  // namespace game
