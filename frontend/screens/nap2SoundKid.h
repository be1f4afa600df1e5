// nap2SoundKid: the voice of the second kidnap cut-scene, played once 1 s after its scene starts (`CallSound`), on the
// effects source and only while "SoundBool" is 1.
#pragma once

#include "engine/core/Component.h"

namespace game {

class nap2SoundKid : public engine::Behaviour {
    BT_OBJECT(nap2SoundKid, engine::Behaviour)
public:
    void Start() override;
    static void RegisterMethods(engine::MethodTable& m);

    void CallSound();
};

}  // namespace game
