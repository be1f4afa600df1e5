// Registers the components of gameplay/hud/ (the in-level heads-up display) with the engine, so content can
// name them.
#pragma once

namespace game {
void RegisterHud();
}
