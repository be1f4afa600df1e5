// Registers the explosion components (the explosion, the camera shaker and the demonstration box spawner) with
// the engine.
#pragma once

namespace game {
void RegisterEffects();
}
