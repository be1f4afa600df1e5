// Registers the components of gameplay/cameras/ (the level cameras (follow, orbit, assistant, scripted
// moves)) with the engine, so content can name them.
#pragma once

namespace game {
void RegisterCameras();
}
