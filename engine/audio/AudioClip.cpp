/*
 * Holds a clip's samples behind a maker that runs once, on first read, and derives the clip's
 * length from them. Clip objects can share one ClipSamples, so a render done through one serves
 * the others. A length given in advance answers length queries without rendering.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

ClipSamples::ClipSamples(Maker make, long frames) : make_(std::move(make)), knownFrames_(frames) {}

ClipSamples::ClipSamples(std::shared_ptr<const std::vector<float>> ready)
    : knownFrames_(ready ? static_cast<long>(ready->size()) : 0) {
    data_ = ready ? std::move(ready) : std::make_shared<const std::vector<float>>();
    // Uses up the flag, so shared() returns data_ as set here and does not overwrite it with an
    // empty buffer.
    std::call_once(once_, [] {});
    made_ = true;
}

const std::shared_ptr<const std::vector<float>>& ClipSamples::shared() {
    std::call_once(once_, [this] {
        data_ = std::make_shared<const std::vector<float>>(make_ ? make_() : std::vector<float>{});
        make_ = nullptr;
        made_ = true;
    });
    return data_;
}

size_t ClipSamples::frames() {
    if (knownFrames_ >= 0) return static_cast<size_t>(knownFrames_);
    return shared()->size();
}

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int frequency)
    : name_(std::move(name)), data_(std::make_shared<ClipSamples>(std::move(samples))), frequency_(frequency) {}

AudioClip::AudioClip(std::string name, std::shared_ptr<ClipSamples> samples, int frequency)
    : name_(std::move(name)),
      data_(samples ? std::move(samples)
                    : std::make_shared<ClipSamples>(std::shared_ptr<const std::vector<float>>())),
      frequency_(frequency) {}

float AudioClip::length() const {
    // 22050 frames at 44100 Hz give 0.5 s; a frequency of 0 or less gives 0 instead of dividing.
    return frequency_ > 0 ? static_cast<float>(data_->frames()) / static_cast<float>(frequency_) : 0.0f;
}

}  // namespace engine
