#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(frequency) {}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(data_.size()) / static_cast<float>(frequency_) : 0.0f;
}

}  // namespace engine
