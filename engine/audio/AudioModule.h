// Registration of engine/audio: the components content can name (AudioSource, AudioListener) and their named
// methods. Called once from the application's module registration; idempotent.
//
// Dependencies: engine/audio uses engine/core (and engine/data through the build graph); nothing in the engine
// depends on it except engine/app, which registers it. Clips reach components as Ref<AudioClip> through
// AudioClipLibrary::Load(name).
#pragma once

namespace engine {

void RegisterAudioModule();

}  // namespace engine
