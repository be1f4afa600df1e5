// Registers the enemy components (and the player's contact handler, which talks to them) with the engine.
#pragma once

namespace game {
void RegisterEnemies();
}
