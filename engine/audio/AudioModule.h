// Registration of engine/audio: the components content can name (AudioSource, AudioListener), their named
// methods, and the Resources loader of AudioClip (so Resources::Load<AudioClip>("Punch") and a content field
// "clip": "Punch" both come from content/audio/clips.json). Called from the application's module
// registration; idempotent.
//
// Dependencies: engine/audio uses engine/core and engine/data (Resources); nothing in the engine depends on
// it except engine/app, which registers it.
#pragma once

namespace engine {

void RegisterAudioModule();

}  // namespace engine
