/*
 * Reads and sets the master volume held by the current engine's AudioSystem; reading without an
 * engine or that system gives 1.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

float AudioListener::volume() {
    if (!Engine::Exists()) return 1.0f;
    const AudioSystem* sys = Engine::Get().GetSubsystem<AudioSystem>();
    return sys ? sys->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float v) { AudioSystem::Get().SetMasterVolume(v); }

}  // namespace engine
