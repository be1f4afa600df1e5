// ClipSynthesizer: renders a ClipSpec into mono float samples at kSampleRate.
//
// Rendering is a pure function of the ClipSpec: noise is drawn from a generator seeded by the clip's name
// (and the layer/note it belongs to), never from a global source, and no state survives between calls. The
// same clip rendered twice, in one process or in two runs of the same build, is bit-identical.
//
// Saw and square use polyBLEP correction so bright waves do not alias into harshness; the mix passes through
// a soft knee above 0.8 so stacked layers never hard-clip.
#pragma once

#include "engine/audio/ClipSpec.h"

#include <vector>

namespace engine {

class ClipSynthesizer {
public:
    // 44.1 kHz mono: the rate the SDL_mixer device is opened at, so desktop playback needs no resampling.
    static constexpr int kSampleRate = 44100;

    static std::vector<float> Render(const ClipSpec& spec);
    // The number of samples Render will return, when it follows from the description alone (layered clips
    // and loops are exactly their duration long); -1 when only rendering tells (a sequence's tails).
    static long RenderedLength(const ClipSpec& spec);
};

}  // namespace engine
