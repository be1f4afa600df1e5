// CutSceneVoice: the voice-over of a cut-scene, played once 1 s after its scene starts (`CallSound`), on the
// sound controller's effects source and only while "SoundBool" is 1. Each cut-scene's voice is a subclass
// naming its sound.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SoundController;

class CutSceneVoice : public engine::Behaviour {
    BT_OBJECT(CutSceneVoice, engine::Behaviour)
  public:
    static constexpr float kDelay = 1;

    void Start() override;
    static void RegisterMethods(engine::MethodTable& m);

    void CallSound();

  protected:
    virtual void Speak(SoundController&) {}
};

}  // namespace game
