// MissionMarkers: the task markers of the level's mission manager (the `GameManagerScript` on the scene object
// named "GameManager") that the destruction rules change. The mission manager is looked up once and kept while
// it lives; without "GameManager" (or its component) every marker step is skipped.
#pragma once

#include "engine/core/Object.h"

namespace game {

class GameManagerScript;

class MissionMarkers {
public:
    // Hides `LockObj` and shows `UnLockObj` (task 1 done).
    void TurnTask1();
    // Hides `LockObj2`, shows `UnLockObj2` and counts one more completed task.
    void TurnTask2();

private:
    GameManagerScript* Find();

    engine::Ref<GameManagerScript> manager_;
    bool searched_ = false;
};

}  // namespace game
