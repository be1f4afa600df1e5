// UiManager: the in-level heads-up display. It routes the action buttons to the player, keeps the health and
// super-power bars and the lift/throw icons current, and opens and closes the pause panel with the back key.
//
// Pause protocol: the back key acts only while "CanShowPause" is 1 (popups set it to 0 while they are up). It
// opens the panel at once and freezes the game 0.5 s later (`MakePauseBoolTrue`), and toggles the panel at most
// once per half second while held (`TempBoolForpause`). Closing releases the time scale at once. A close, home or
// retry within that half second cancels the pending freeze, which would otherwise stop the game with no panel up
// (or start the next scene frozen).
//
// `PlayerObj` is the object named "Player" (the active character): found at start and again before any use in
// a frame in which the handle is empty.
//
// Depends on engine/core, engine/prefs, engine/input and engine/ui; calls PlayerController and SoundController.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Image;
template <class C>
class ButtonActionTable;
}

namespace game {

class PlayerController;

class UiManager : public engine::Behaviour {
    BT_OBJECT(UiManager, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> PlayerObj;
    engine::Ref<engine::GameObject> LiftObjImg, ThrowObjImg;
    engine::Ref<engine::Image> SuperPowerImg, HealthOfPlayer;
    engine::Ref<engine::GameObject> PauseObj, TaskObj;
    bool TempBoolForpause = true;
    bool TempBoolForLift = true;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // What the level's action and pause buttons bind; each passes its action name, handled through Actions().
    void ButtonActions(std::string Button);
    static const engine::ButtonActionTable<UiManager>& Actions();

    // Timed steps, scheduled by name.
    void MakePauseBoolTrue();
    void MakePauseBoolTrue1();
    void MakeThrowTrue();
    void MakeTempTrue();
    void CheckAch();

private:
    PlayerController* Player();
    void BackKey();
    void CancelPendingFreeze();
    void AdvancePunchHelp();

    // Button action handlers.
    void OnPunch();
    void OnKick();
    void OnJump();
    void OnLiftUp();
    void OnThrow();
    void OnPauseClose();
    void OnPauseHome();
    void OnPauseRetry();
    void OnShowTask();
};

}  // namespace game
