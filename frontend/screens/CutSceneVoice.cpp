/*
 * Waits out one timer, then hands the scene's sound controller to the subclass's Speak; without a
 * controller nothing plays.
 */
#include "frontend/screens/CutSceneVoice.h"

#include "frontend/ScreenUtil.h"

namespace game {

void CutSceneVoice::Start() {
    screen::BeginScreen();
    Invoke(&CutSceneVoice::CallSound, kDelay);
}

void CutSceneVoice::CallSound() {
    if (SoundController* s = screen::Sound()) Speak(*s);
}

void CutSceneVoice::RegisterMethods(engine::MethodTable& m) { m.Add("CallSound", &CutSceneVoice::CallSound); }

}  // namespace game
