// Registers the components of gameplay/audio/ (the level's music and sound effects) with the engine, so
// content can name them.
#pragma once

namespace game {
void RegisterAudio();
}
