// PlayerController: the player component of each playable character: its start-up, its frame step (death check,
// health cap, super meter, the "PlayerAttacking" flag, developer keys), the death-and-revive cycle, the end of a
// won level and the three attacks (punch combo, kick combo, super power).
//
// Life of a level:
// - alive: the death check is armed (`LevelFailHealthBool`);
// - dead: health found at 0 or below; the stick is centred, the HUD hidden, "DeadValue" 1, the revive popup
//   (`SaveMeObj`) shown 3.1 s later; the check stays disarmed until a revive;
// - revived (`SaveMe`): health 50, HUD back, "DeadValue" 2, the check re-armed 2 s later;
// - finished: `CallLevelComplete` loads "Levelcomplete".
// The super meter is the key "PunchValue": a one-second tick adds `TimeToIncreasePower` while it charges; at 100
// the tick stops (except in "IntroLevel") and the super-power popup is shown once per level.
//
// Attacks share one cool-down (`CanClickKick`): 0.2 s after a punch, 1.1 s after a kick, 0.8 s after a super
// power. The player only animates; enemies deal the damage by testing the player's animation state when its
// "Hands"/"Legs" hit boxes touch them, once per swing (`SwingCount`). The desktop's Z and X are the HUD's
// punch and kick.
//
// Everything cross-script goes through the shared keys of PlayerKeys. `Instance` is a handle to the last started
// player and reads null once that player is gone.
//
// Depends on engine/core, engine/prefs, engine/anim, engine/physics (leg hit boxes), engine/input (developer
// keys), engine/ui (score label) and engine/data (controller templates, the crater); on game code only through
// NewTouch (centring the stick) and SoundController.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class PlayerController : public engine::Behaviour {
    BT_OBJECT(PlayerController, engine::Behaviour)
public:
    // Kept in the running game's state (one per Engine).
    static engine::Ref<PlayerController>& Instance();

    // References set in the scene.
    engine::Ref<engine::GameObject> LiftObjRef, LiftObjPos, RightLeg, LeftLeg, SuperPowerEffect;
    std::vector<engine::Ref<engine::GameObject>> EnemyObjects;
    engine::Ref<engine::GameObject> KeyObject, Level3CarExplosion, PlusAmount, PlusAmount1;
    engine::Ref<engine::Text> DestroyedAmount;
    engine::Ref<engine::GameObject> FinalPosObj, HealthObj, SuperPowerObj, Level5TaskObj, Level5Cam, TaskObj1,
        TaskObj2, ExclamObj, HudObj, MapHud, SaveMeObj;

    // Values set in the scene.
    float HealthOfThePlayer = 100;
    float StaminaOfThePlayer = 1;
    int TimeToIncreasePower = 1;
    bool CanIncreasePower = false;
    bool IsDestructionLevel = false;
    bool Throwlevel = false;
    bool IsIntroLevel = false;

    // State.
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Animator> EnemyAnimator;
    engine::Ref<engine::GameObject> TempForStoringLiftedObj;
    int PunchingValue = 0;
    int KickValue = 0;
    // Attack swings started so far: every combo step that starts a punch or kick animation is one swing. An
    // enemy takes one hit per swing, however many of its colliders the hands or feet touch (see EnemyBase).
    int SwingCount = 0;
    bool CanClickKick = true;
    bool TempBoolForHit = true;
    bool TempBoolForSound = true;
    bool TempForMakingSuperPunch = true;
    bool TempBoolForDestruction = true;
    int CountForDestrruction = 0;
    bool Level3TempBool = true;
    bool TempBoolForLevelFail = true, TempBoolForLevelFail2 = true, TempBoolForLevelFail3 = true,
         TempBoolForLevelFail4 = true;
    bool LevelFailHealthBool = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // Installs the controller template of the selected character ("Player<N>Animator[Weapon]").
    void AssignAnimator();
    // Revive: health 50, HUD back, death check re-armed 2 s later.
    void SaveMe();

    // Attacks, called by the HUD.
    void PunchFunction();
    void KickFunction();
    void SuperPowerFunction();

    // Timed steps, scheduled by name.
    void CallLevelFail();
    void MakeLevelFAilBoolTrue();
    void CallLevelComplete();
    void MakeSuperPunch();
    void MakeCanClickKickTrue();
    void SuperPowerEffect1();
    void SuperPowerEffect2();
    void SuperPowerEffect3();
    void FallFunction();

private:
    void DeathCheck();
    void SuperMeter();
    void DeveloperKeys();
    // One combo step: advance `counter` when the current state is past its half, cross-fade to prefix+counter,
    // wrap at `limit`.
    void ComboStep(int& counter, int limit, const char* prefix);
    void SetLegHitBoxes(bool on);
};

}  // namespace game
