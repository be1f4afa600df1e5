// AudioClip: a named, immutable buffer of mono float samples. Clips are made by AudioClipLibrary from
// content/audio/clips.json and owned by it for the life of the process; components hold them through
// Ref<AudioClip>, like every other stored reference.
#pragma once

#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {

class AudioClip : public Object {
    BT_OBJECT(AudioClip, Object)
public:
    AudioClip(std::string name, std::vector<float> samples, int frequency);

    const std::string& name() const override { return name_; }
    // Seconds.
    float length() const;
    // Sample frames (one channel, so also the number of values in data()).
    int samples() const { return static_cast<int>(data_.size()); }
    // Sample rate in Hz.
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    // Samples in [-1, 1].
    const std::vector<float>& data() const { return data_; }

private:
    std::string name_;
    std::vector<float> data_;
    int frequency_;
};

}  // namespace engine
