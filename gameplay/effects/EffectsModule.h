// Registers the components of gameplay/effects/ (effect objects that remove themselves) with the engine, so
// content can name them.
#pragma once

namespace game {
void RegisterEffects();
}
