// Registers the components of gameplay/effects/ with the engine, so content can name them: explosions, effect
// objects that remove themselves, spawners and projectiles, small effects, draw-call merging and the developer
// controls.
#pragma once

namespace game {
void RegisterEffects();
}
