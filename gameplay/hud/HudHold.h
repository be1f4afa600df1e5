// HudHold: the HUD objects a level keeps hidden for now. The assistant and boss levels hide the fight buttons
// and the radar until the player meets the assistant; the task and help popups bring the HUD back when they
// close, and leave the held objects off. One hold per running game (per-engine state); it ends when its owner
// releases it or is destroyed, and handles of destroyed objects never match.
// A fight that starts before the meeting (an enemy zone wakes anyone but the awaited enemy) ends the hold and
// shows the held objects: a player attacked on the way must be able to hit back with the on-screen buttons.
//
// Depends on engine/core.
#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace game {

class HudHold {
public:
    // Holds exactly these objects back (replacing any earlier hold) and switches them off.
    static void Hold(const std::vector<engine::Ref<engine::GameObject>>& objects,
                     engine::Ref<engine::GameObject> awaited = nullptr);
    static void Release();
    // An enemy was woken: anyone but the awaited enemy ends the hold and shows what it held.
    static void EnemyWoke(const engine::Ref<engine::GameObject>& enemy);
    static bool Holds(const engine::Ref<engine::GameObject>& go);
    // Switches `go` (if set) on or off; switching on is skipped while it is held.
    static void Show(const engine::Ref<engine::GameObject>& go, bool on);
};

}  // namespace game
