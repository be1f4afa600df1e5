#include "frontend/screens/nap2SoundKid.h"

#include "frontend/ScreenUtil.h"
#include "gameplay/audio/SoundController.h"

namespace game {

void nap2SoundKid::Start() {
    screen::BeginScreen();
    Invoke("CallSound", 1);
}

void nap2SoundKid::CallSound() {
    if (SoundController* s = screen::Sound()) s->Kidnap2Sound();
}

void nap2SoundKid::RegisterMethods(engine::MethodTable& m) { m.Add("CallSound", &nap2SoundKid::CallSound); }

}  // namespace game
