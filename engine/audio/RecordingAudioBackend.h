// RecordingAudioBackend: the silent backend of headless runs and tests. It writes down every voice started
// (clip name, requested volume, effective gain, pitch, loop, one-shot or main voice, game time, source) and
// keeps the state of the voices it is "sounding", so tests can assert on what a player would have heard.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

struct AudioPlayRecord {
    VoiceId voice = 0;
    std::string clip;
    float volume = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    double time = 0.0;
    Ref<AudioSource> source;
    std::string sourceName;
};

class RecordingAudioBackend : public AudioBackend {
public:
    struct VoiceState {
        std::string clip;
        float gain = 1.0f;
        bool paused = false;
    };

    void Start(const AudioClip& clip, const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void Finished(VoiceId id) override;
    void SetPaused(VoiceId id, bool paused) override;
    void SetGain(VoiceId id, float gain) override;

    // Every start, in order.
    const std::vector<AudioPlayRecord>& plays() const { return plays_; }
    // Starts of one clip.
    std::vector<AudioPlayRecord> PlaysOf(const std::string& clip) const;
    // Voices sounding now (started, neither stopped nor run out), paused ones included.
    const std::map<VoiceId, VoiceState>& voices() const { return voices_; }
    int stopCount() const { return stops_; }
    void Clear();

private:
    std::vector<AudioPlayRecord> plays_;
    std::map<VoiceId, VoiceState> voices_;
    int stops_ = 0;
};

}  // namespace engine
