#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    // A zero-sized screen (a minimised window) or reference would give log2(0): keep the factor finite.
    const float w = std::max(1, screenWidth), h = std::max(1, screenHeight);
    const float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(w / rw), logH = std::log2(h / rh);
    return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("referenceResolution", referenceResolution);
    r("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine
