/*
 * Makes SoundController known to the engine, the one component this module registers.
 */
#include "gameplay/audio/AudioModule.h"

#include "gameplay/audio/SoundController.h"

namespace game {

void RegisterAudio() { engine::Register<SoundController>(); }

}  // namespace game
