/*
 * Runs the task and key rules of each level and the first-task popup. Awake picks the level from
 * the scene name, Start clears the progress, and Update checks that level's conditions every frame
 * before passing the same kill count to LevelsManager for the remaining levels. Progress comes
 * from shared places: the enemies' static kill counter, PlayerPrefs entries, and
 * NoOfTasksCompleted, which the truck objective also raises. Since conditions stay true once met,
 * one-time steps are guarded by flags, while the lock switches can safely repeat. The popup is a
 * separate chain of delayed calls that ends by freezing time until it is closed.
 */
#include "gameplay/missions/GameManagerScript.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "gameplay/audio/SoundController.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/enemies/EnemyController1.h"
#include "gameplay/missions/VehicleDamageCount.h"
#include "gameplay/player/PlayerKeys.h"

#include <string_view>

namespace game {

using engine::PlayerPrefs;

namespace {

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The counter belongs to EnemyController; the reference lets this class reset it as well as read
// it.
int& Kills() { return EnemyController::NoOfEnemiesDead(); }

}  // namespace

// Looks the manager up by object name and gives null when the object or its component is absent,
// so callers have to check.
GameManagerScript* GameManagerScript::Find() {
    engine::GameObject* go = engine::GameObject::Find("GameManager");
    return go ? go->GetComponent<GameManagerScript>() : nullptr;
}

// The first ending claimed wins: a second claim, even in the same frame, gets false until Start
// clears the record. Without a manager there is nowhere to record a claim, so each one is granted.
bool GameManagerScript::ClaimEnding(Ending e) {
    GameManagerScript* gm = Find();
    if (!gm) return true;
    if (gm->ending_ != Ending::None) return false;
    gm->ending_ = e;
    return true;
}

// Only switches two objects, so the level rules may call it again every frame with the same
// result.
void GameManagerScript::CompleteTask1() {
    SetActiveIfSet(LockObj, false);
    SetActiveIfSet(UnLockObj, true);
}

void GameManagerScript::CompleteTask2() {
    SetActiveIfSet(LockObj2, false);
    SetActiveIfSet(UnLockObj2, true);
}

void GameManagerScript::Awake() {
    // The level's rules are chosen once from the scene's name (no string compare per frame).
    static constexpr struct {
        std::string_view scene;
        Level level;
    } kLevels[] = {
        {"Level1", Level::Level1},   {"Level2", Level::Level2},   {"Level3", Level::Level3},
        {"Level7", Level::Level7},   {"Level9", Level::Level9},   {"Level11", Level::Level11},
        {"Level13", Level::Level13}, {"Level17", Level::Level17}, {"AssistantLevel1", Level::Assistant},
        {"AssistantLevel2", Level::Assistant}, {"AssistantLevel3", Level::Assistant},
        {"AssistantLevel4", Level::Assistant}, {"BossLevel", Level::Assistant},
    };
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    // A scene outside the table keeps Other, for which neither rule switch does anything. Five
    // scenes share the Assistant rule.
    level_ = Level::Other;
    for (const auto& row : kLevels)
        if (scene == row.scene) level_ = row.level;
}

void GameManagerScript::Start() {
    TempCount = 0;
    // True means "still to be done" for all these flags, including TaskCompleted1 and
    // TaskCompleted2, which turn false once their task is counted.
    TempBoolFor9Level1 = TempBoolFor9Level2 = TempBoolFor9Level3 = true;
    TempBoolForKey = TempBool = TempBool1 = TempBoolForLevel13 = true;
    TaskCompleted1 = TaskCompleted2 = true;
    CountForLevelComplLevel9 = 0;
    NoOfTasksCompleted = 0;
    // These entries and the kill counter outlive the scene. Left over from an earlier level, they
    // could complete Level13 or show DestObj in the first frame.
    PlayerPrefs::SetInt(PlayerKeys::CountForCarsDamaged, 0);
    PlayerPrefs::SetInt(PlayerKeys::CanShowkey, 0);
    Kills() = 0;
    ending_ = Ending::None;
    // Which enemy and car fields the scene filled: an empty one is "not part of this level", never "dead".
    assistantSet_ = static_cast<bool>(Assistant);
    redShirt1Set_ = static_cast<bool>(RedShirtGuy1);
    redShirt2Set_ = static_cast<bool>(RedShirtGuy2);
    car1Set_ = static_cast<bool>(Car1);
    car2Set_ = static_cast<bool>(Car2);
    // The two target cars' damage counters, found once.
    car1Damage_ = Car1 ? Car1->GetComponent<VehicleDamageCount>() : nullptr;
    car2Damage_ = Car2 ? Car2->GetComponent<VehicleDamageCount>() : nullptr;
}

// An enemy counts as gone once neither controller is left on it, even if its object remains. A
// reference that is empty now could mean removed or never filled; wasSet, recorded in Start, tells
// the two apart.
bool GameManagerScript::Gone(const engine::Ref<engine::GameObject>& enemy, bool wasSet) {
    if (!wasSet) return false;
    if (!enemy) return true;  // the enemy's object itself was removed
    return !enemy->GetComponent<EnemyController>() && !enemy->GetComponent<EnemyController1>();
}

// Reveals. Each runs while the key is pending and ends it, so a level reveals its key once. A key taken or
// removed before its reveal reads empty here and is skipped.
void GameManagerScript::DetachedReveal() {
    if (!TempBoolForKey) return;
    // Spent before the key is checked, so a missing key also ends the reveal and no sound plays
    // for it.
    TempBoolForKey = false;
    if (!KEyObj) return;
    if (SoundController::Static()) SoundController::Static()->PlaykeyAppearSound();
    // Detached with its world placement kept, so the key stays where it was and no longer depends
    // on whether its former parent is active.
    KEyObj->transform().SetParent(nullptr, true);
    KEyObj->SetActive(true);
}

void GameManagerScript::InPlaceReveal() {
    if (!TempBoolForKey) return;
    TempBoolForKey = false;
    if (!KEyObj) return;
    if (SoundController::Static()) SoundController::Static()->PlaykeyAppearSound();
    // The key keeps its parent here, so it goes on following that parent's movement and
    // visibility.
    KEyObj->SetActive(true);
}

// Used by Level9, where the key appears without the sound.
void GameManagerScript::SilentReveal() {
    if (!TempBoolForKey) return;
    TempBoolForKey = false;
    SetActiveIfSet(KEyObj, true);
}

void GameManagerScript::Update() {
    if (PlayerPrefs::GetInt(PlayerKeys::CanShowkey) == 1) SetActiveIfSet(DestObj, true);
    // Read once, so LevelsManager gets the same number even when the Level7 rule zeroes the
    // counter in between.
    const int kills = Kills();
    switch (level_) {
        case Level::Level7:
            // The task is completed again after every further 8 kills.
            if (kills >= 8) {
                CompleteTask1();
                // Without this reset the condition would hold in every later frame instead of
                // waiting for new kills.
                Kills() = 0;
            }
            break;
        case Level::Level9: {
            auto wrecked = [](const engine::Ref<engine::GameObject>& car, bool wasSet,
                              const engine::Ref<VehicleDamageCount>& damage) {
                // A car the scene never filled is not a wreck, a car whose object was removed is
                // one, and a car still present is judged by its counter; without a counter it
                // stays unwrecked.
                if (!wasSet) return false;
                if (!car) return true;
                return damage && damage->DamageCount <= 0;
            };
            // Each car has its own flag, as its wrecked state lasts and would otherwise be counted
            // again next frame.
            if (TempBoolFor9Level1 && wrecked(Car1, car1Set_, car1Damage_)) {
                engine::Debug::Log("1111");
                TempBoolFor9Level1 = false;
                ++CountForLevelComplLevel9;
            }
            if (TempBoolFor9Level2 && wrecked(Car2, car2Set_, car2Damage_)) {
                engine::Debug::Log("2222");
                TempBoolFor9Level2 = false;
                ++CountForLevelComplLevel9;
            }
            // Both wrecks together make one task. The truck's final hit adds the other, in either
            // order: truck first gives 1, then the second wreck makes 2 and the key appears.
            if (CountForLevelComplLevel9 >= 2 && TempBoolFor9Level3) {
                TempBoolFor9Level3 = false;
                ++NoOfTasksCompleted;
            }
            // The flag is tested before SilentReveal clears it, so the reveal and the task's
            // completion happen together, once.
            if (NoOfTasksCompleted >= 2 && TempBoolForKey) {
                SilentReveal();
                CompleteTask2();
            }
            break;
        }
        case Level::Level13:
            // The first wreck (also when two land in one frame).
            if (PlayerPrefs::GetInt(PlayerKeys::CountForCarsDamaged) >= 1 && TempBoolForLevel13) {
                CompleteTask1();
                DetachedReveal();
                TempBoolForLevel13 = false;
            }
            break;
        case Level::Level17:
            // Needs no flag of its own: the reveal guards itself, and setting the lock objects
            // again changes nothing.
            if (kills >= 7) {
                CompleteTask1();
                DetachedReveal();
            }
            break;
        default: break;
    }
    LevelsManager(kills);
}

// Second half of the per-frame rules, for levels that Update's own switch leaves alone.
void GameManagerScript::LevelsManager(int kills) {
    // Clears the flag along with raising the count, so the kill condition, which stays true, adds
    // one task and not one per frame.
    auto countTask1 = [&] {
        engine::Debug::Log("One");
        TaskCompleted1 = false;
        ++NoOfTasksCompleted;
        CompleteTask1();
    };
    switch (level_) {
        case Level::Level1:
            // Three kills reveal the key directly; no task is counted and no lock is switched.
            if (kills >= 3 && TaskCompleted1) {
                DetachedReveal();
                TaskCompleted1 = false;
            }
            break;
        case Level::Level2:
            if (kills >= 5 && TaskCompleted1) countTask1();
            if (PlayerPrefs::GetInt(PlayerKeys::NoOfHealthBoxexCollected) >= 1 && TaskCompleted2) {
                engine::Debug::Log("Two");
                ++NoOfTasksCompleted;
                CompleteTask2();
                TaskCompleted2 = false;
            }
            // The two tasks may finish in either order, or in one frame. This holds from then on,
            // and DetachedReveal ignores the repeats.
            if (NoOfTasksCompleted >= 2) DetachedReveal();
            break;
        case Level::Level3:
            if (kills >= 5 && TaskCompleted1) {
                // Read only in the frame that completes the task, so TaskObj is switched on at
                // most once per level start.
                if (PlayerPrefs::GetInt(PlayerKeys::TempAd2) == 0) {
                    SetActiveIfSet(TaskObj, true);
                    PlayerPrefs::SetInt(PlayerKeys::TempForIngameAd, 1);
                }
                countTask1();
            }
            // The kill task supplies one of the two; the count is a shared field that code outside
            // this class can raise, as the truck objective does on Level9.
            if (NoOfTasksCompleted >= 2) DetachedReveal();
            break;
        case Level::Level11:
            // Each of the two enemies is counted once under its own flag, so one of them staying
            // gone cannot reach 2 alone.
            if (TempBool && Gone(RedShirtGuy1, redShirt1Set_)) {
                TempBool = false;
                ++TempCount;
            }
            if (TempBool1 && Gone(RedShirtGuy2, redShirt2Set_)) {
                TempBool1 = false;
                ++TempCount;
            }
            if (TempCount >= 2) {
                InPlaceReveal();
                CompleteTask2();
            }
            break;
        case Level::Assistant:
            // A scene that leaves Assistant empty never completes this rule, because Gone then
            // answers false.
            if (Gone(Assistant, assistantSet_)) {
                InPlaceReveal();
                CompleteTask1();
            }
            break;
        default: break;
    }
}

void GameManagerScript::CallFunction() {
    if (PopUpFrame)
        engine::Tween::ScaleFrom(PopUpFrame, {{"x", 0.2f}, {"y", 0.2f}, {"time", 0.5f}, {"easetype", "easeInBounce"}});
    CompleteTask1();
}

// Opens the popup in timed steps: the frame grows for 0.35 s, the unlocked mark and close button
// appear at 0.6 s, and the game freezes 0.4 s after that, about 1 s in.
void GameManagerScript::CallFirstTaskCompleteLevel1() {
    SetActiveIfSet(TextObj, false);
    SetActiveIfSet(FirstPopUpObj, true);
    SetActiveIfSet(CloseBtn, false);
    SetActiveIfSet(LockObj, false);
    // The popup holds the pause panel back while it is up.
    PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 0);
    if (PopUpFrame)
        engine::Tween::ScaleFrom(PopUpFrame, {{"x", 0.2f}, {"y", 0.2f}, {"time", 0.35f}, {"easetype", "easeInCubic"}});
    Invoke(&GameManagerScript::CallUnlockObj, 0.6f);
}

void GameManagerScript::CallUnlockObj() {
    SetActiveIfSet(TextObj, true);
    SetActiveIfSet(UnLockObj, true);
    SetActiveIfSet(CloseBtn, true);
    // Freezing is left to a later step so the lines just shown get a moment of running time first.
    Invoke(&GameManagerScript::MakeTimeScaleZero, 0.4f);
}

void GameManagerScript::MakeTimeScaleZero() {
    // Only while the popup is still up: a freeze after it was closed would stop the game with nothing to close.
    if (FirstPopUpObj && FirstPopUpObj->activeSelf()) engine::Time::SetTimeScale(0);
}

void GameManagerScript::CloseFirstPopUp() {
    // Drops a freeze that is still waiting, so it cannot strike after the popup has closed.
    CancelInvoke(&GameManagerScript::MakeTimeScaleZero);
    if (IsInvoking(&GameManagerScript::CallUnlockObj)) {
        // Closed before the popup finished opening: its last step still marks the task.
        CancelInvoke(&GameManagerScript::CallUnlockObj);
        SetActiveIfSet(UnLockObj, true);
    }
    SetActiveIfSet(FirstPopUpObj, false);
    // Undoes the freeze if it has already happened; otherwise the speed is simply set to 1.
    engine::Time::SetTimeScale(1);
    // The pause panel is allowed again only after a further 0.2 s, not in the same moment as the
    // close.
    Invoke(&GameManagerScript::MakePauseTrue, 0.2f);
}

void GameManagerScript::MakePauseTrue() { PlayerPrefs::SetInt(PlayerKeys::CanShowPause, 1); }

// NoOfTasksCompleted is listed although Start sets it to 0, so a value filled in before then does
// not last. The progress flags are not listed.
void GameManagerScript::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("DestObj", DestObj);
    r("KEyObj", KEyObj);
    r("LockObj", LockObj);
    r("UnLockObj", UnLockObj);
    r("LockObj2", LockObj2);
    r("UnLockObj2", UnLockObj2);
    r("NoOfTasksCompleted", NoOfTasksCompleted);
    r("Car1", Car1);
    r("Car2", Car2);
    r("RedShirtGuy1", RedShirtGuy1);
    r("RedShirtGuy2", RedShirtGuy2);
    r("Assistant", Assistant);
    r("TaskObj", TaskObj);
    r("FirstPopUpObj", FirstPopUpObj);
    r("PopUpFrame", PopUpFrame);
    r("CloseBtn", CloseBtn);
    r("TextObj", TextObj);
}

// Covers both the popup's entry points and the steps it chains through Invoke; a further method
// meant to be reached by name needs its own line here.
void GameManagerScript::RegisterMethods(engine::MethodTable& m) {
    m.Add("CallFunction", &GameManagerScript::CallFunction);
    m.Add("CallFirstTaskCompleteLevel1", &GameManagerScript::CallFirstTaskCompleteLevel1);
    m.Add("CallUnlockObj", &GameManagerScript::CallUnlockObj);
    m.Add("MakeTimeScaleZero", &GameManagerScript::MakeTimeScaleZero);
    m.Add("CloseFirstPopUp", &GameManagerScript::CloseFirstPopUp);
    m.Add("MakePauseTrue", &GameManagerScript::MakePauseTrue);
}

}  // namespace game
