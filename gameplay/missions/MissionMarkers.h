// MissionMarkers: the task markers of the level's mission manager (the `GameManagerScript` on the scene object
// named "GameManager") that the destruction rules change: `LockObj`/`UnLockObj` (task 1), `LockObj2`/`UnLockObj2`
// (task 2) and `NoOfTasksCompleted`. The fields are reached through the mission manager's reflected fields, by
// their names, so the rules need nothing of the mission manager but its content names; they are looked up once
// and kept while the mission manager lives. Without "GameManager" (or its component) nothing is found and
// every marker step is skipped.
//
// Depends on engine/core only.
#pragma once

#include "engine/core/Component.h"

namespace game {

class MissionMarkers {
public:
    // Hides `LockObj` and shows `UnLockObj` (task 1 done).
    void TurnTask1();
    // Hides `LockObj2`, shows `UnLockObj2` and counts one more completed task.
    void TurnTask2();

private:
    bool Find();

    engine::Ref<engine::Component> manager_;
    engine::RefBase* lock_ = nullptr;
    engine::RefBase* unlock_ = nullptr;
    engine::RefBase* lock2_ = nullptr;
    engine::RefBase* unlock2_ = nullptr;
    int* tasksCompleted_ = nullptr;
    bool searched_ = false;
};

}  // namespace game
