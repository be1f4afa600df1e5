// Kidnap1Sound: the voice of the first kidnap cut-scene.
#pragma once

#include "frontend/screens/CutSceneVoice.h"

namespace game {

class Kidnap1Sound : public CutSceneVoice {
    BT_OBJECT(Kidnap1Sound, CutSceneVoice)

  protected:
    void Speak(SoundController& sound) override;
};

}  // namespace game
