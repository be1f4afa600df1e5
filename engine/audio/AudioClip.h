// AudioClip: a named, immutable buffer of mono float samples, made from content/audio/clips.json. Loaded with
// Resources::Load<AudioClip>(name) (or named in content: "clip": "Punch") and held through Ref<AudioClip>.
// Clips of one name share one synthesised buffer, so every engine session can own its own clip objects while
// the synthesis happens once per process.
//
// Synthesis is deferred: a clip from the library carries its recipe and makes its samples the first time
// they are read (data(), or samples()/length() when the length cannot be told from the description), so
// loading a scene that names forty clips costs nothing until one of them sounds, and a headless run, whose
// backend only records what plays, never renders a clip whose length it can tell in advance.
#pragma once

#include "engine/core/Object.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The samples of one clip, made on first use and shared by every clip object of that clip.
class ClipSamples {
public:
    using Maker = std::function<std::vector<float>()>;
    // `frames` is the length the maker will produce, or < 0 when it is known only once made.
    ClipSamples(Maker make, long frames);
    explicit ClipSamples(std::shared_ptr<const std::vector<float>> ready);
    ClipSamples(const ClipSamples&) = delete;
    ClipSamples& operator=(const ClipSamples&) = delete;

    // The samples, made now if they were not yet. Safe to call from any thread.
    const std::shared_ptr<const std::vector<float>>& shared();
    const std::vector<float>& data() { return *shared(); }
    // Sample frames, without making the samples when the length was known in advance.
    size_t frames();
    bool made() const { return made_.load(); }

private:
    std::once_flag once_;
    Maker make_;
    std::shared_ptr<const std::vector<float>> data_;
    const long knownFrames_;
    std::atomic<bool> made_{false};
};

class AudioClip : public Object {
    BT_OBJECT(AudioClip, Object)
public:
    AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int frequency);
    AudioClip(std::string name, std::shared_ptr<ClipSamples> samples, int frequency);

    const std::string& name() const override { return name_; }
    // Seconds.
    float length() const;
    // Sample frames (one channel, so also the number of values in data()).
    int samples() const { return static_cast<int>(data_->frames()); }
    // Sample rate in Hz.
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    // Samples in [-1, 1].
    const std::vector<float>& data() const { return data_->data(); }

private:
    std::string name_;
    std::shared_ptr<ClipSamples> data_;
    int frequency_;
};

}  // namespace engine
