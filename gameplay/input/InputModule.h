// Registers the components of gameplay/input/ (the on-screen movement stick) with the engine, so content can
// name them.
#pragma once

namespace game {
void RegisterInput();
}
