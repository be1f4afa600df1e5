// AudioSystem: the engine's audio subsystem. It owns the backend and every voice, keeps each voice's timeline
// on the unscaled engine clock, and once per frame (LateStep, after LateUpdate) retires voices that ran out,
// applies volume and mute changes to voices already playing, and removes the objects made by PlayClipAtPoint
// whose clip has ended (destroyed at the end of that same frame).
//
// Backend: the RecordingAudioBackend when the engine is headless (or no device can be opened), the
// SdlMixerBackend otherwise. Tests may swap it with SetBackend.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class RecordingAudioBackend;

class AudioSystem : public Subsystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The current engine's audio system (created on first use).
    static AudioSystem& Get();

    AudioBackend& backend() { return *backend_; }
    // The backend if it is the recording one, else null.
    RecordingAudioBackend* recorder();
    // Stops every voice on the old backend and continues on the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Master level (AudioListener.volume), 0..1.
    float masterVolume() const { return master_; }
    void SetMasterVolume(float v);

    // --- used by AudioSource ---
    VoiceId StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop,
                       bool oneShot);
    void StopVoice(VoiceId id);
    void StopVoices(const AudioSource& source);
    void PauseVoices(const AudioSource& source, bool paused);
    // Started and neither stopped nor run out (a paused voice is alive).
    bool IsAlive(VoiceId id) const;
    void AddTemporary(AudioSource& source);

    int order() const override { return 100; }
    void LateStep(float dt) override;
    void OnShutdown() override;

private:
    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> source;
        float volumeScale = 1.0f;
        double start = 0.0;
        double duration = 0.0;   // seconds of playback; infinite for a loop
        double pausedAt = -1.0;  // < 0: running
        double pausedTotal = 0.0;
        float gain = 1.0f;  // last level given to the backend
    };
    const Voice* Find(VoiceId id) const;
    bool Alive(const Voice& v, double now) const;
    float GainOf(const AudioSource& source, float volumeScale) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioSource>> temporaries_;
    VoiceId nextVoice_ = 1;
    float master_ = 1.0f;
    bool shutDown_ = false;
};

}  // namespace engine
