/*
 * Appends each start to a log that only Clear empties, and mirrors the sounding voices in a map
 * keyed by id. Stop and Finished both drop a voice from the map, but only Stop counts it.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RecordingAudioBackend::Start(const AudioClip& clip, const VoiceStart& v) {
    plays_.push_back(AudioPlayRecord{v.id, clip.name(), v.volume, v.gain, v.pitch, v.loop, v.oneShot, v.time,
                                     v.source, v.sourceName});
    voices_[v.id] = VoiceState{clip.name(), v.gain, false};
}

void RecordingAudioBackend::Stop(VoiceId id) {
    // erase returns the number of entries removed, so stopping an unknown or already ended voice
    // adds nothing.
    if (voices_.erase(id)) ++stops_;
}

void RecordingAudioBackend::Finished(VoiceId id) { voices_.erase(id); }

void RecordingAudioBackend::SetPaused(VoiceId id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void RecordingAudioBackend::SetGain(VoiceId id, float gain) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.gain = gain;
}

std::vector<AudioPlayRecord> RecordingAudioBackend::PlaysOf(const std::string& clip) const {
    std::vector<AudioPlayRecord> out;
    for (const auto& p : plays_)
        if (p.clip == clip) out.push_back(p);
    return out;
}

void RecordingAudioBackend::Clear() {
    // voices_ is kept: a voice started before Clear can still be stopped and counted after it.
    plays_.clear();
    stops_ = 0;
}

}  // namespace engine
