// IntriLevelColliderChecker: the popups of the intro tutorial that pause the game until the player performs the
// action they teach: jump near the drums, then lift, then throw; 5 s after the throw it tells IntroHelpManager
// ("CallWellDone") to end the level.
//
//   "JumpHelp"         0 -> 1 the player comes within 5 m of the drums (or touches them): jump popup, frozen
//                      1 -> 2 the HUD jump (UiManager); 2 -> 3 here: popup closed, lift popup in 2 s
//   "ShowingLiftIcon"  2 the first liftable object is in reach (the lift zone): lift popup, frozen until the lift
//                      3 the HUD "LiftUp"; -> 4 here: throw popup in 2 s
//                      5 the HUD "Throw"; -> 6 here: level end in 5 s
//
// Every frozen popup has its way on visible while it waits, so the tutorial always completes:
// - the jump popup does not open while the player carries something (the HUD ignores jumps then); it opens once
//   the object is thrown;
// - a throw within 2 s of the lift skips the throw popup: it opens only while the throw is still awaited, and
//   the throw cancels it.
//
// Depends on engine/core and engine/prefs; sends "CallWellDone" to `introObj`.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
template <class C>
class ButtonActionTable;
}

namespace game {

class IntriLevelColliderChecker : public engine::Behaviour {
    BT_OBJECT(IntriLevelColliderChecker, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> PlayerObj;
    engine::Ref<engine::GameObject> DrumObj;
    float DistanceFromPlayer = 0;
    engine::Ref<engine::GameObject> JumpPopUp, LiftPopup, LiftPopup1, ThrowPopup;
    engine::Ref<engine::GameObject> introObj;
    bool TempBoolForJump = true;
    bool TempBoolForLift = true;
    bool TempBoolForLift1 = true;

    static constexpr float kJumpDistance = 5;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // The one handler of the popups' buttons: "LiftClose".
    void ButtonActions(std::string ClickedButton);
    static const engine::ButtonActionTable<IntriLevelColliderChecker>& Actions();
    // Timed steps.
    void CallLiftPopUp();
    void ShowThrowPopUp();
    void CallLevelComplete();

private:
    void OnLiftClose();
    void OpenJumpPopUp();
};

}  // namespace game
