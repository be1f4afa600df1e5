// Registers the game's own components for tests that build game objects in code or load game content (the
// fixture registers the engine's modules; content names game components too). Registration is idempotent.
#pragma once

#include "frontend/RegisterFrontend.h"
#include "gameplay/RegisterGame.h"
#include "services/RegisterServices.h"

namespace bt_test {

// What the game registers: its own components, the front end's screens (the first-run story and dialogue
// screens among them) and the service layer's (levels name both, e.g. the HUD's back-key owner).
inline void RegisterGameModules() {
    game::RegisterGame();
    game::RegisterFrontend();
    game::RegisterServices();
}

}  // namespace bt_test
