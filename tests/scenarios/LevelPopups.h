// For scenarios that play a level's fight or walk and not its popups: switches the level's task manager off
// before it starts, so the task popup that opens every level (and the help chain behind it) neither shows nor
// freezes the game. Call it right after the level is loaded, before its first frame.
#pragma once

#include "engine/core/GameObject.h"
#include "gameplay/hud/TaskManager.h"

namespace bt_test {

inline void SkipLevelPopups() {
    if (auto* tasks = engine::FindObjectOfType<game::TaskManager>()) tasks->SetEnabled(false);
}

}  // namespace bt_test
