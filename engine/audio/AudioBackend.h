// AudioBackend: where voices are heard. The AudioSystem decides what plays and for how long on the engine
// clock; a backend only sounds it (SdlMixerBackend at the window) or writes it down (RecordingAudioBackend in
// headless runs and tests). Backends are called on the main thread only.
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace engine {

class AudioClip;
class AudioSource;

using VoiceId = uint64_t;

struct VoiceStart {
    VoiceId id = 0;
    float gain =
        1.0f;  // effective level 0..1: source volume x one-shot scale x listener volume, 0 when muted
    float volume = 1.0f;  // what the caller asked for: source volume x one-shot scale
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    double time = 0.0;  // Time::unscaledTime() at the start
    Ref<AudioSource> source;
    std::string sourceName;  // the source's object name (kept for records that outlive the object)
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(const AudioClip& clip, const VoiceStart& voice) = 0;
    // Silences a voice now.
    virtual void Stop(VoiceId id) = 0;
    // The engine clock says the voice has run out; a device may still be draining its last buffer, so the
    // backend only forgets it.
    virtual void Finished(VoiceId id) = 0;
    virtual void SetPaused(VoiceId id, bool paused) = 0;
    virtual void SetGain(VoiceId id, float gain) = 0;
};

}  // namespace engine
