/*
 * Runs the road-block objective and the level's fail countdown. CountForRoadBlock collects cars
 * and starts its clock in the trigger callback, while its Update compares the totals each frame
 * and drives tasks, enemies and texts; flags in PlayerPrefs carry part of that state.
 * LevelFailCounter is separate: it ticks once a second and ends the level at zero, and Timer only
 * reads its value to write the clock text.
 */
#include "gameplay/missions/RoadBlock.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "gameplay/enemies/EnemyController.h"
#include "gameplay/enemies/EnemyController1.h"
#include "gameplay/missions/GameManagerScript.h"
#include "gameplay/player/PlayerKeys.h"
#include "gameplay/player/SaveMe.h"

#include <fmt/format.h>

#include <cstdlib>

namespace game {

using engine::PlayerPrefs;

namespace {

void SetActiveIfSet(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// Works on the absolute value, so 75 gives "01:15" and -5 gives "00:05" without a minus sign.
std::string CountForRoadBlock::Display(int rest) {
    const int a = std::abs(rest);
    return fmt::format("{:02}:{:02}", a / 60, a % 60);
}

void CountForRoadBlock::Start() {
    // PlayerPrefs outlive the scene, so flags from an earlier run must be cleared: a ForPlayerHit
    // left at 1 would keep the clock from ever starting.
    PlayerPrefs::SetInt(PlayerKeys::CanAttackPlayer, 0);
    PlayerPrefs::SetInt(PlayerKeys::ForPlayerHit, 0);
    PlayerPrefs::SetInt(PlayerKeys::CallTargetLevel5, 0);
    TempBool = true;
    // Remembered now because an enemy destroyed later leaves the field looking just like one that
    // was never set.
    redEnemySet_ = static_cast<bool>(RedEnemyObject);
}

void CountForRoadBlock::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (go.CompareTag("CarObj")) {
        ++CountForRBlock;
        // Dropping the tag keeps the same car from being counted again when it re-enters.
        go.SetTag("None");
    }
    if (go.name() == "Player" && PlayerPrefs::GetInt(PlayerKeys::ForPlayerHit) == 0) {
        engine::Debug::Log("PlayerHits");
        InvokeRepeating(&CountForRoadBlock::Count, 0.0f, 1.0f);
        // Marks the clock as started; a second entry would otherwise add another repeating call
        // and the clock would run twice as fast.
        PlayerPrefs::SetInt(PlayerKeys::ForPlayerHit, 1);
    }
}

void CountForRoadBlock::Count() {
    // The clock stands still behind the revive popup (see LevelFailCounter::CallLevelFail).
    if (SaveMe::IsOpen()) return;
    // Taken before the increment, so the first tick shows the full time. Were kSeconds 60, tick 1
    // would show 01:00 and tick 61 would show 00:00.
    const int rest = kSeconds - CountForEnemy;
    ++CountForEnemy;
    const int a = std::abs(rest);
    displayMinutes = static_cast<float>(a / 60);
    displaySeconds = static_cast<float>(a % 60);
    roundedRestSeconds = static_cast<float>(a);
    if (TimeText) TimeText->text = Display(rest);
}

void CountForRoadBlock::Update() {
    if (!managerSearched_) {
        // The mission manager is part of the level as loaded: looked for once.
        managerSearched_ = true;
        manager_ = GameManagerScript::Find();
    }
    GameManagerScript* gm = manager_.get();
    // Must stay ahead of the timeout check below: if the last car and the end of the clock fall
    // into one frame, CanAttackPlayer is already 1 and the enemies stay hidden.
    if (CountForRBlock >= kCars) {
        PlayerPrefs::SetInt(PlayerKeys::CanAttackPlayer, 1);
        if (gm) gm->CompleteTask1();
        SetActiveIfSet(TaskObj, false);
    }
    // CountForEnemy reaches kSeconds + 1 on the tick that displays zero, so the enemies appear
    // with 00:00 on the clock.
    if (CountForEnemy >= kSeconds + 1 && PlayerPrefs::GetInt(PlayerKeys::CanAttackPlayer) == 0) {
        for (const auto* e : {&EnemyObj1, &EnemyObj2, &EnemyObj3, &EnemyObj4}) SetActiveIfSet(*e, true);
        SetActiveIfSet(TaskObj, false);
    }
    // An empty red-enemy field is not part of the level, never a dead enemy.
    if (redEnemySet_ && (!RedEnemyObject || (!RedEnemyObject->GetComponent<EnemyController>() &&
                                             !RedEnemyObject->GetComponent<EnemyController1>()))) {
        if (gm) gm->CompleteTask2();
        SetActiveIfSet(HomeObject, true);
    }
    // TempBool makes this a single reaction; without it TaskObj would be shown again each frame
    // for as long as the flag stays 1.
    if (PlayerPrefs::GetInt(PlayerKeys::CallTargetLevel5) == 1 && TempBool) {
        SetActiveIfSet(TaskObj, true);
        TempBool = false;
    }
    // The text is rebuilt only when the count has changed.
    if (TaskObj && TargetText && shownCount_ != CountForRBlock) {
        shownCount_ = CountForRBlock;
        TargetText->text = std::to_string(CountForRBlock);
    }
}

void CountForRoadBlock::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("EnemyObj1", EnemyObj1);
    r("EnemyObj2", EnemyObj2);
    r("EnemyObj3", EnemyObj3);
    r("EnemyObj4", EnemyObj4);
    r("RedEnemyObject", RedEnemyObject);
    r("HomeObject", HomeObject);
    r("TaskObj", TaskObj);
    r("TimeText", TimeText);
    r("TargetText", TargetText);
}

void CountForRoadBlock::RegisterMethods(engine::MethodTable& m) { m.Add("Count", &CountForRoadBlock::Count); }

// The first tick comes without delay: a value of 60 drops to 59 at once and reaches 0 on the 60th
// tick, about 59 seconds after the start.
void LevelFailCounter::Start() { InvokeRepeating(&LevelFailCounter::CallLevelFail, 0.0f, 1.0f); }

void LevelFailCounter::CallLevelFail() {
    GameManagerScript* gm = GameManagerScript::Find();
    if (gm && gm->ending() != GameManagerScript::Ending::None) {
        // Won (or already failing): the countdown has nothing left to do.
        CancelInvoke(&LevelFailCounter::CallLevelFail);
        return;
    }
    // A player deciding on the revive popup is not playing: the countdown skips those seconds rather than run
    // out behind the popup, and goes on from where it stood after a revive.
    if (SaveMe::IsOpen()) return;
    --LevelFailCounteValue;
    if (LevelFailCounteValue > 0) return;
    // Cancelled before the claim, so the ticking ends even when the claim is refused. A starting
    // value of zero or less gets here on the first counted tick.
    CancelInvoke(&LevelFailCounter::CallLevelFail);
    if (!GameManagerScript::ClaimEnding(GameManagerScript::Ending::Failed)) return;
    engine::Debug::Log("CallLevelFail");
    engine::SceneManager::LoadScene("LevelFail");
}

void LevelFailCounter::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("LevelFailCounteValue", LevelFailCounteValue);
}

void LevelFailCounter::RegisterMethods(engine::MethodTable& m) {
    m.Add("CallLevelFail", &LevelFailCounter::CallLevelFail);
}

void Timer::Start() {
    // A counter assigned by the scene is kept; the search only fills an empty field.
    if (!lfc) lfc = engine::FindObjectOfType<LevelFailCounter>();
}

void Timer::Update() {
    // With no countdown to show, the clock text is hidden.
    if (!lfc) {
        if (timer) timer->gameObject().SetActive(false);
        return;
    }
    const int v = lfc->LevelFailCounteValue;
    min = v / 60;
    sec = v % 60;
    // 125 seconds gives min 2 and sec 5, shown as "02:05"; the string is formatted only when the
    // value changes, not each frame.
    if (timer && v != shown_) {
        shown_ = v;
        timer->text = fmt::format("{:02}:{:02}", min, sec);
    }
}

void Timer::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("timer", timer);
    r("lfc", lfc);
}

}  // namespace game
