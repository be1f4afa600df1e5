// RegisterGame: registers every game component with the engine so content can name them. app/ calls it before
// content loads; tests that build game objects or load game content call it too. Idempotent.
//
// Each gameplay folder registers its own components through its <Folder>Module.h; this calls them all.
#pragma once

namespace game {
void RegisterGame();
}
