#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int frequency)
    : name_(std::move(name)),
      data_(samples ? std::move(samples) : std::make_shared<const std::vector<float>>()),
      frequency_(frequency) {}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(data_->size()) / static_cast<float>(frequency_) : 0.0f;
}

}  // namespace engine
