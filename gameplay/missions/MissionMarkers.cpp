#include "gameplay/missions/MissionMarkers.h"

#include "gameplay/missions/GameManagerScript.h"

namespace game {

GameManagerScript* MissionMarkers::Find() {
    if (manager_) return manager_.get();
    // Looked for once: the mission manager is part of the level as loaded.
    if (searched_) return nullptr;
    searched_ = true;
    manager_ = GameManagerScript::Find();
    return manager_.get();
}

void MissionMarkers::TurnTask1() {
    if (GameManagerScript* m = Find()) m->CompleteTask1();
}

void MissionMarkers::TurnTask2() {
    GameManagerScript* m = Find();
    if (!m) return;
    m->CompleteTask2();
    ++m->NoOfTasksCompleted;
}

}  // namespace game
