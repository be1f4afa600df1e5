#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"

namespace engine {

void RegisterAudioModule() {
    Register<AudioSource>();
    Register<AudioListener>();
    Resources::RegisterLoader<AudioClip>(&AudioClipLibrary::Load);
}

}  // namespace engine
