// PlayerController: the player component of each playable character: its start-up, its frame step (death check,
// health cap, super meter, the "PlayerAttacking" flag, developer keys), the death-and-revive cycle, the end of a
// won level, the three attacks (punch combo, kick combo, super power), lifting and throwing, and the destruction
// score with the per-level destruction rules.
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
// Lift and throw (PlayerLift.cpp): free -> carrying (from the lift) -> throwing (a throw was asked for; its release
// follows 1.1 s later) -> releasing (the object flies with its colliders off for 0.35 s) -> free. Each step only
// leaves the phase before it, so one lift ends in exactly one throw, one release and one award however often the
// throw is asked for (an enemy next to a carrying player asks every frame), and a lift while busy does nothing.
//
// Destruction (PlayerDestruction.cpp): `CountForDestrruction` grows by the small (10), large (100) and throw
// (100) awards; the small and large ones close the award gate for 1 s. The rules of "Level3" ... "Level18" turn the
// score into enemy groups, task markers and the key, and are re-applied every frame.
//
// Everything cross-script goes through the shared keys of PlayerKeys. `Instance` is a handle to the last started
// player and reads null once that player is gone.
//
// Depends on engine/core, engine/prefs, engine/anim, engine/physics (leg hit boxes, carried bodies), engine/input
// (developer keys), engine/ui (score label), engine/tween (the lifted object's rise) and engine/data (controller
// templates, the crater); on game code through NewTouch (centring the stick), SoundController, the lift checker,
// and gameplay/missions (a carried car's mover, damage counter and impact component; the mission markers).
#pragma once

#include "engine/core/Component.h"
#include "gameplay/missions/MissionMarkers.h"

#include <string>
#include <string_view>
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

    // Lift and throw, called by the HUD's "LiftUp" and "Throw" (and an enemy's "ThrowFunction" message).
    void LiftUpFunction();
    void ThrowFunction();
    // Timed steps of the lift and throw.
    void Test();
    void MakeYPosSet();
    void MakeLiftedObjThrow();
    void MakeColliderTrue();
    void MakeExplosionFAlse();

    // Destruction awards: small (10) and large (100) close the award gate for 1 s; the throw award (100) neither
    // tests nor closes it. Callers test `IsDestructionLevel`, the damage counter and (small, large) the gate.
    void SmallDestructionAward();
    void LargeDestructionAward();
    void ThrowDestructionAward();
    // Timed steps of the awards and the "Level3" rule.
    void MakeDestructionTrue();
    void MakePlusAmountFalse();
    void CallExplosion();

    enum class LiftPhase { Free, Carrying, Throwing, Releasing };
    LiftPhase liftPhase() const { return liftPhase_; }

private:
    void DeathCheck();
    void SuperMeter();
    void DeveloperKeys();
    // One combo step: advance `counter` when the current state is past its half, cross-fade to prefix+counter,
    // wrap at `limit`.
    void ComboStep(int& counter, int limit, const char* prefix);
    void SetLegHitBoxes(bool on);
    // The lift of the HUD (`reseat`: on throw levels the object is re-seated in the holding point) and of the
    // developer key C (never re-seated).
    void Lift(bool reseat);
    // The throw of the HUD and of an enemy (`award`) and of the developer key V (no destruction award).
    void Throw(bool award);
    // Draws the carried object back over the head and swings it forward to where the release lets it go.
    void SwingForThrow(engine::GameObject& obj);
    void DestructionRules();
    // Index of the scene's destruction rules, -1 for a scene without them.
    static int DestructionRulesFor(std::string_view scene);
    void Award(int points, const engine::Ref<engine::GameObject>& popup, bool gated);

    LiftPhase liftPhase_ = LiftPhase::Free;
    // The destruction rules of the loaded scene, chosen once at start (none outside the nine rule levels).
    int destructionRules_ = -1;
    MissionMarkers markers_;
};

}  // namespace game
