#include "frontend/screens/Kidnap1Sound.h"

#include "frontend/ScreenUtil.h"
#include "gameplay/audio/SoundController.h"

namespace game {

void Kidnap1Sound::Start() {
    screen::BeginScreen();
    Invoke("CallSound", 1);
}

void Kidnap1Sound::CallSound() {
    if (SoundController* s = screen::Sound()) s->Kidnap1Sound();
}

void Kidnap1Sound::RegisterMethods(engine::MethodTable& m) { m.Add("CallSound", &Kidnap1Sound::CallSound); }

}  // namespace game
