// Registers the components of gameplay/player/ (the player in a level: set-up, frame step and attacks,
// contacts, items) with the engine, so content can name them.
#pragma once

namespace game {
void RegisterPlayer();
}
