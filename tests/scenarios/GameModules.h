// Registers the engine modules the game's components stand on, and the game's own components, for tests that
// build game objects in code or load game content. Registration is idempotent, so this stays correct once the
// application registers the same modules itself.
#pragma once

#include "engine/anim/AnimModule.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"

namespace game {
void RegisterGame();
}

namespace bt_test {

inline void RegisterGameModules() {
    engine::RegisterAnimModule();
    engine::RegisterPhysicsModule();
    engine::RegisterRenderModule();
    engine::RegisterUiModule();
    engine::RegisterInputModule();
    game::RegisterGame();
}

}  // namespace bt_test
