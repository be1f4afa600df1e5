// Registers the components of gameplay/effects/ (explosions, the camera shaker, the demonstration box spawner and
// effect objects that remove themselves) with the engine, so content can name them.
#pragma once

namespace game {
void RegisterEffects();
}
