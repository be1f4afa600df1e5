// Registers the components of gameplay/effects/ with the engine, so content can name them.
#pragma once

namespace game {
void RegisterEffects();
}
