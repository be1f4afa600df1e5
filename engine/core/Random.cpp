#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Gen() {
    static std::mt19937 g(12345u);
    return g;
}
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Own mapping rather than std::uniform_int_distribution so sequences match across standard libraries.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>((static_cast<uint64_t>(Gen()()) * span) >> 32));
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }

float Random::value() { return static_cast<float>(Gen()() / 4294967295.0); }

}  // namespace engine
