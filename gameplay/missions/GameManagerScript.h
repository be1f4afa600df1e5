// GameManagerScript: the mission manager of a level, on the scene object "GameManager". It owns the level's
// task markers (task 1: `LockObj` open / `UnLockObj` done; task 2: `LockObj2` / `UnLockObj2`), the count of
// completed tasks, the key it reveals once the tasks are done and the destination it shows once the key is
// taken. Every frame it applies the rules of the loaded level, chosen by the scene's name (the level table is
// in GameManagerScript.cpp). The objectives of the other mission components write into it through
// `CompleteTask1`/`CompleteTask2` and `NoOfTasksCompleted`.
//
// Counts are compared as "reached or passed" with a one-shot guard, never as "exactly n in this frame": two
// kills, wrecks or hits landing between two frames must not skip a rule.
//
// Enemy fields (`Assistant`, `RedShirtGuy1/2`) count as dead only when the scene set them and their enemy
// controller has gone (it removes itself 2 s after the death); an empty field never completes a task.
//
// It also keeps the level's ending: the first of the win (the destination) and a fail (countdown, fail
// trigger) to claim it wins; a level that is ending starts no second ending (`ClaimEnding`).
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class VehicleDamageCount;

class GameManagerScript : public engine::Behaviour {
    BT_OBJECT(GameManagerScript, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> DestObj, KEyObj;
    engine::Ref<engine::GameObject> LockObj, UnLockObj, LockObj2, UnLockObj2;
    int NoOfTasksCompleted = 0;
    bool TaskCompleted1 = true, TaskCompleted2 = true;
    bool TempBoolForKey = true;
    engine::Ref<engine::GameObject> Car1, Car2;
    int CountForLevelComplLevel9 = 0;
    bool TempBoolFor9Level1 = true, TempBoolFor9Level2 = true, TempBoolFor9Level3 = true;
    bool TempBoolForLevel13 = true;
    engine::Ref<engine::GameObject> RedShirtGuy1, RedShirtGuy2;
    int TempCount = 0;
    bool TempBool = true, TempBool1 = true;
    engine::Ref<engine::GameObject> Assistant;
    engine::Ref<engine::GameObject> TaskObj;
    engine::Ref<engine::GameObject> FirstPopUpObj, PopUpFrame, CloseBtn, TextObj;

    // The mission manager of the running level (the component on "GameManager"), or null.
    static GameManagerScript* Find();

    enum class Ending { None, Won, Failed };
    // Claims the level's one ending; false when it has one already (the caller then does nothing). A level
    // without a mission manager has no guard and always grants the claim.
    static bool ClaimEnding(Ending e);
    Ending ending() const { return ending_; }

    void CompleteTask1();
    void CompleteTask2();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    // Bound by the scene to its own events.
    void CallFunction();
    void CallFirstTaskCompleteLevel1();
    // Timed steps of the first-task popup.
    void CallUnlockObj();
    void MakeTimeScaleZero();
    // The first-task popup's close button: hides the popup, lets the game run again and reopens the pause
    // gate 0.2 s later. A close before the popup has frozen the game cancels the freeze.
    void CloseFirstPopUp();
    void MakePauseTrue();

private:
    enum class Level { Other, Level1, Level2, Level3, Level7, Level9, Level11, Level13, Level17, Assistant };
    void DetachedReveal();
    void InPlaceReveal();
    void SilentReveal();
    void LevelsManager(int kills);
    static bool Gone(const engine::Ref<engine::GameObject>& enemy, bool wasSet);

    Level level_ = Level::Other;
    Ending ending_ = Ending::None;
    bool assistantSet_ = false, redShirt1Set_ = false, redShirt2Set_ = false;
    bool car1Set_ = false, car2Set_ = false;
    engine::Ref<VehicleDamageCount> car1Damage_, car2Damage_;
};

}  // namespace game
