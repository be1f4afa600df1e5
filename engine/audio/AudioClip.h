// AudioClip: a named, immutable buffer of mono float samples, made from content/audio/clips.json. Loaded with
// Resources::Load<AudioClip>(name) (or named in content: "clip": "Punch") and held through Ref<AudioClip>.
// Clips of one name share one synthesised buffer, so every engine session can own its own clip objects while
// the synthesis happens once per process.
#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public Object {
    BT_OBJECT(AudioClip, Object)
public:
    AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int frequency);

    const std::string& name() const override { return name_; }
    // Seconds.
    float length() const;
    // Sample frames (one channel, so also the number of values in data()).
    int samples() const { return static_cast<int>(data_->size()); }
    // Sample rate in Hz.
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    // Samples in [-1, 1].
    const std::vector<float>& data() const { return *data_; }

private:
    std::string name_;
    std::shared_ptr<const std::vector<float>> data_;
    int frequency_;
};

}  // namespace engine
