/*
 * Picks the sound this cut-scene plays when the base class's timer fires.
 */
#include "frontend/screens/Kidnap1Sound.h"

#include "gameplay/audio/SoundController.h"

namespace game {

void Kidnap1Sound::Speak(SoundController& sound) { sound.Kidnap1Sound(); }

}  // namespace game
