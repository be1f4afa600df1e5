// nap2SoundKid: the voice of the second kidnap cut-scene.
#pragma once

#include "frontend/screens/CutSceneVoice.h"

namespace game {

class nap2SoundKid : public CutSceneVoice {
    BT_OBJECT(nap2SoundKid, CutSceneVoice)

  protected:
    void Speak(SoundController& sound) override;
};

}  // namespace game
