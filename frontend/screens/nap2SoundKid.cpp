/*
 * Plays Kidnap2Sound on the sound controller that Speak is given.
 */
#include "frontend/screens/nap2SoundKid.h"

#include "gameplay/audio/SoundController.h"

namespace game {

void nap2SoundKid::Speak(SoundController& sound) { sound.Kidnap2Sound(); }

}  // namespace game
