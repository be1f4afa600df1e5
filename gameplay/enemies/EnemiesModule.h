// Registers the components of gameplay/enemies/ (the enemies, their wake zones and health reducers, the
// assistant-level counter) with the engine, so content can name them.
#pragma once

namespace game {
void RegisterEnemies();
}
