// SdlMixerBackend: sound at the window through SDL_mixer. The device is opened mono, 16-bit, at the clips'
// own 44.1 kHz with no format changes allowed, so SDL converts for the hardware and every clip is handed to
// the mixer as it was synthesised (once per clip and pitch, kept until the backend closes). Each voice takes
// a mixer channel; a looping voice loops in the mixer, so music beds run seamlessly.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

class SdlMixerBackend : public AudioBackend {
public:
    // Opens the default audio device; null, with a warning, when there is none to open.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;

    void Start(const AudioClip& clip, const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void Finished(VoiceId id) override;
    void SetPaused(VoiceId id, bool paused) override;
    void SetGain(VoiceId id, float gain) override;

private:
    struct Impl;
    explicit SdlMixerBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
