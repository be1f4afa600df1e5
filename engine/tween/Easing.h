// Easing: the tween curves. Evaluate(type, t) maps the elapsed fraction t (0..1) to the fraction of the way
// from start to end; every curve gives exactly 0 at t = 0 and exactly 1 at t = 1. Back and elastic curves
// (and spring) leave 0..1 on the way, which is what makes them overshoot.
//
// The quad, cubic, quart, quint, sine, expo, circ, back, elastic and bounce families are the usual
// polynomial, exponential and trigonometric easing forms. Spring is this engine's own: 1 - (1 - t)^3 *
// cos(2.5 * pi * t) reaches the target at a fifth of the time, overshoots by about a fifth and settles.
#pragma once

#include <string_view>

namespace engine {

enum class EaseType {
    Linear,
    Spring,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
};

class Easing {
  public:
    // t is clamped to 0..1.
    static float Evaluate(EaseType type, float t);
    // The names used in tween parameters: "linear", "spring", "easeInQuad", ... "easeInOutElastic" (compared
    // without regard to case). False for an unknown name.
    static bool Parse(std::string_view name, EaseType& out);
    static const char* Name(EaseType type);
};

}  // namespace engine
