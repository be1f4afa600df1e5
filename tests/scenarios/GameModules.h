// Registers the game's own components for tests that build game objects in code or load game content (the
// fixture registers the engine's modules; content names game components too). Registration is idempotent.
#pragma once

#include "frontend/RegisterFrontend.h"

namespace game {
void RegisterGame();
}

namespace bt_test {

inline void RegisterGameModules() {
    game::RegisterGame();
    game::RegisterFrontend();
}

}  // namespace bt_test
