// AudioListener: the ears of the scene, normally on the main camera. Sound is not positional, so the
// listener's only job is the master level `volume` (0..1), which scales every voice, including ones already
// playing. The level belongs to the running engine and reads 1 when none exists.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
    BT_OBJECT(AudioListener, Behaviour)
public:
    static float volume();
    static void SetVolume(float v);
};

}  // namespace engine
