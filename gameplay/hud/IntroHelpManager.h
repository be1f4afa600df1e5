// IntroHelpManager: the interface side of the intro tutorial ("IntroLevel"). It starts the level with only the
// movement stick over a dark overlay, reveals the controls as the player learns them, shows the fight help when
// the first enemy closes in, brings in the second enemy when the first is gone, sets the drums rolling after
// the second, and ends the level: the final camera turns to face the player and "LevelComplete" follows 2 s
// later. IntriLevelColliderChecker runs the jump, lift and throw popups.
//
// The steps are connected by integer preference keys other scripts move on, each forward only:
//   "FirstTimeClicked"  0 -> 1 first touch of the stick (NewTouch), 1 -> 2 here (move help closed)
//   "CanShowPunchHelp"  0 -> 1 first enemy attack in range (EnemyController), 1 -> 2 here (help scheduled),
//                       2 -> 3 first punch or kick (UiManager), 3 -> 4 here (help closed)
//   "JumpHelp"          see IntriLevelColliderChecker
//   "CanShowCamHelp"    stays 0 in this game; the drums wait for it to be 0
//
// While "JumpHelp" is 1 the jump popup waits for the HUD jump with the game frozen, so the jump button is kept
// on screen for as long as that wait lasts (the steps that restore the HUD leave it hidden otherwise).
//
// An enemy counts as gone once its object no longer carries an enemy controller (it removes itself 2 s after
// the death) or the object itself is gone.
//
// Depends on engine/core, engine/anim, engine/prefs; sends "MakeCentre" to the stick (NewTouch).
#pragma once

#include "engine/core/Component.h"

namespace game {

class IntroHelpManager : public engine::Behaviour {
    BT_OBJECT(IntroHelpManager, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> LiftImg, ThrowImg, kickBtn, PunchBtn, HealthImg, JumpImg, MoveImg;
    engine::Ref<engine::GameObject> BlackImg;
    engine::Ref<engine::GameObject> HelpImg, MoveForwardHelp;
    engine::Ref<engine::GameObject> HelpImg2, Arrow1, Arrow2;
    engine::Ref<engine::GameObject> HelpImg3, handForCam;
    engine::Ref<engine::GameObject> HelpImg4, Arrow3;
    engine::Ref<engine::GameObject> EnemyObj1, EnemyObj;
    engine::Ref<engine::GameObject> DrumsObj;
    engine::Ref<engine::GameObject> FinalCamObj;
    engine::Ref<engine::GameObject> TouchObj;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // The end of the tutorial, sent by name from IntriLevelColliderChecker.
    void CallWellDone();
    // Timed steps.
    void ShowPunch();
    void CallLevelComplete();
    // The seven controls (lift, throw, kick, punch, health, jump, move) and the overlay.
    void MakeAllInvisible();
    void MakeAllVisible();
    // For the scene to bind (no code calls them).
    void JumpFunction();
    void ShowCamHelp();

    // The scene the level ends in.
    static constexpr const char* kLevelComplete = "LevelComplete";

private:
    void RestoreHud();
    void CentreStick();
    bool firstGone_ = false;
    bool drumsStarted_ = false;
};

}  // namespace game
