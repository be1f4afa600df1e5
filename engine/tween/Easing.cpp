/*
 * Turns the elapsed fraction of a tween into its progress, and converts between ease types and
 * their text names. Evaluate clamps the input and settles both ends first, then picks one formula
 * per type, with the power and bounce curves sharing small helpers. Parse and Name search the same
 * table in opposite directions. No call changes shared state, so calls do not depend on each
 * other.
 */
#include "engine/tween/Easing.h"

#include "engine/core/Math.h"

#include <cctype>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;

struct NamedEase {
    const char* name;
    EaseType type;
};

// Each enumerator has one row here. A new ease type needs a row as well as a case in Evaluate;
// without the row Parse refuses its name and Name returns "?".
constexpr NamedEase kNames[] = {
    {"linear", EaseType::Linear},
    {"spring", EaseType::Spring},
    {"easeInQuad", EaseType::EaseInQuad},
    {"easeOutQuad", EaseType::EaseOutQuad},
    {"easeInOutQuad", EaseType::EaseInOutQuad},
    {"easeInCubic", EaseType::EaseInCubic},
    {"easeOutCubic", EaseType::EaseOutCubic},
    {"easeInOutCubic", EaseType::EaseInOutCubic},
    {"easeInQuart", EaseType::EaseInQuart},
    {"easeOutQuart", EaseType::EaseOutQuart},
    {"easeInOutQuart", EaseType::EaseInOutQuart},
    {"easeInQuint", EaseType::EaseInQuint},
    {"easeOutQuint", EaseType::EaseOutQuint},
    {"easeInOutQuint", EaseType::EaseInOutQuint},
    {"easeInSine", EaseType::EaseInSine},
    {"easeOutSine", EaseType::EaseOutSine},
    {"easeInOutSine", EaseType::EaseInOutSine},
    {"easeInExpo", EaseType::EaseInExpo},
    {"easeOutExpo", EaseType::EaseOutExpo},
    {"easeInOutExpo", EaseType::EaseInOutExpo},
    {"easeInCirc", EaseType::EaseInCirc},
    {"easeOutCirc", EaseType::EaseOutCirc},
    {"easeInOutCirc", EaseType::EaseInOutCirc},
    {"easeInBounce", EaseType::EaseInBounce},
    {"easeOutBounce", EaseType::EaseOutBounce},
    {"easeInOutBounce", EaseType::EaseInOutBounce},
    {"easeInBack", EaseType::EaseInBack},
    {"easeOutBack", EaseType::EaseOutBack},
    {"easeInOutBack", EaseType::EaseInOutBack},
    {"easeInElastic", EaseType::EaseInElastic},
    {"easeOutElastic", EaseType::EaseOutElastic},
    {"easeInOutElastic", EaseType::EaseInOutElastic},
};

// In, out and in-out forms of a power curve.
float PowIn(float t, int n) { return std::pow(t, static_cast<float>(n)); }
// The in curve turned by half a turn: 1 - PowIn(1 - t, n), fast at first and slow at the end.
float PowOut(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
float PowInOut(float t, int n) {
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(n)) / 2;
}

// The arcs touch 1 at t = 4/11, 8/11, 10/11 and 1. Each later branch shifts t to the middle of its
// arc, where the value dips to the added constant. For t = 0.5 the second arc applies: 0.5 -
// 0.5455 = -0.0455, which gives 0.0156 + 0.75 = 0.7656.
float BounceOut(float t) {
    // Four parabolic arcs of falling height.
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Easing::Evaluate(EaseType type, float t) {
    t = Mathf::Clamp01(t);
    // The ends are returned directly because some formulas miss them: easeInExpo would give 2^-10,
    // about 0.00098, at t = 0, and easeOutExpo about 0.99902 at t = 1. Without this a finished
    // tween would stop slightly off its target.
    if (t == 0) return 0;
    if (t == 1) return 1;
    const float back = 1.70158f;  // overshoot of the back curves (about 10 %)
    // Each half of the in-out curve is scaled by one half, which would halve the overshoot too.
    // The larger constant makes up for it: the unscaled dip is about 0.2, so about 0.1 remains.
    const float backInOut = back * 1.525f;
    // Multiplied by 10t, this gives one full oscillation per 0.3 of t; the in-out factor below,
    // multiplied by 20t, gives one per 0.225.
    const float elastic = 2 * kPi / 3;  // period of the elastic oscillation
    const float elasticInOut = 2 * kPi / 4.5f;
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::Spring:
            // The cubic factor fades the oscillation out. The peak is near t = 0.4, where the
            // cosine is -1 and the result is 1 + 0.6^3 = 1.216.
            return 1 - std::pow(1 - t, 3.0f) * std::cos(2.5f * kPi * t);
        case EaseType::EaseInQuad:
            return PowIn(t, 2);
        case EaseType::EaseOutQuad:
            return PowOut(t, 2);
        case EaseType::EaseInOutQuad:
            return PowInOut(t, 2);
        case EaseType::EaseInCubic:
            return PowIn(t, 3);
        case EaseType::EaseOutCubic:
            return PowOut(t, 3);
        case EaseType::EaseInOutCubic:
            return PowInOut(t, 3);
        case EaseType::EaseInQuart:
            return PowIn(t, 4);
        case EaseType::EaseOutQuart:
            return PowOut(t, 4);
        case EaseType::EaseInOutQuart:
            return PowInOut(t, 4);
        case EaseType::EaseInQuint:
            return PowIn(t, 5);
        case EaseType::EaseOutQuint:
            return PowOut(t, 5);
        case EaseType::EaseInOutQuint:
            return PowInOut(t, 5);
        case EaseType::EaseInSine:
            return 1 - std::cos(t * kPi / 2);
        case EaseType::EaseOutSine:
            return std::sin(t * kPi / 2);
        case EaseType::EaseInOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case EaseType::EaseInExpo:
            return std::pow(2.0f, 10 * t - 10);
        case EaseType::EaseOutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case EaseType::EaseInOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case EaseType::EaseInCirc:
            // A quarter of the unit circle: t = 0.6 gives 1 - sqrt(0.64) = 0.2.
            return 1 - std::sqrt(1 - t * t);
        case EaseType::EaseOutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::EaseInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case EaseType::EaseInBounce:
            return 1 - BounceOut(1 - t);
        case EaseType::EaseOutBounce:
            return BounceOut(t);
        case EaseType::EaseInOutBounce:
            // Each half runs the whole bounce at double speed and half height, the first one
            // mirrored. For t = 0.25 this is (1 - BounceOut(0.5)) / 2, about 0.117.
            return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
        case EaseType::EaseInBack:
            return (back + 1) * t * t * t - back * t * t;
        case EaseType::EaseOutBack: {
            float u = t - 1;
            return 1 + (back + 1) * u * u * u + back * u * u;
        }
        case EaseType::EaseInOutBack:
            return t < 0.5f
                       ? (4 * t * t * ((backInOut + 1) * 2 * t - backInOut)) / 2
                       : ((2 * t - 2) * (2 * t - 2) * ((backInOut + 1) * (2 * t - 2) + backInOut) + 2) / 2;
        case EaseType::EaseInElastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * elastic);
        case EaseType::EaseOutElastic:
            // The 0.75 shift makes the sine -1 at t = 0, so the curve starts from 0 without a
            // jump.
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * elastic) + 1;
        case EaseType::EaseInOutElastic:
            // The 11.125 shift makes the sine -1 at t = 0.5 in both branches, so both give 0.5
            // where they meet.
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * elasticInOut)) / 2
                       : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * elasticInOut) / 2 + 1;
    }
    // Reached only by a value outside the enumerators, which then behaves as linear.
    return t;
}

// `out` is written only on a match, so a caller can preset a default and keep it when the name is
// unknown. The whole name must match: "EASEINQUAD" is accepted, "easeIn" is not.
bool Easing::Parse(std::string_view name, EaseType& out) {
    for (const NamedEase& n : kNames) {
        std::string_view k = n.name;
        if (k.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < k.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(k[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) {
            out = n.type;
            return true;
        }
    }
    return false;
}

// The returned text is a literal that lives as long as the program, so the caller must not free
// it.
const char* Easing::Name(EaseType type) {
    for (const NamedEase& n : kNames)
        if (n.type == type) return n.name;
    return "?";
}

}  // namespace engine
