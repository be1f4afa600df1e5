#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioModule() {
    Register<AudioSource>();
    Register<AudioListener>();
}

}  // namespace engine
