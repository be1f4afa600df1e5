// Kidnap1Sound: the voice of the first kidnap cut-scene, played once 1 s after its scene starts (`CallSound`), on the
// effects source and only while "SoundBool" is 1.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Kidnap1Sound : public engine::Behaviour {
    BT_OBJECT(Kidnap1Sound, engine::Behaviour)
public:
    void Start() override;
    static void RegisterMethods(engine::MethodTable& m);

    void CallSound();
};

}  // namespace game
