// Registers the components of gameplay/walker/ (the character walker and its stick control) with the engine,
// so content can name them.
#pragma once

namespace game {
void RegisterWalker();
}
