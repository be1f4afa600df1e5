/*
 * Makes a single random draw at start and, if it succeeds, instantiates the effect as a child of
 * this object.
 */
#include "gameplay/effects/GenerateParticles.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace game {

void GenerateParticles::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("particles", particles);
    r("particleChance", particleChance);
}

void GenerateParticles::Start() {
    if (particleChance < 0) {
        engine::Debug::LogWarning("ParticleChance is an invalid number. Clamping the value to make it valid");
        // Only negative values get here, so the result is 1: -5 becomes 1, and no draw is below
        // that.
        particleChance = std::clamp(particleChance, 1, 100);
    } else if (particleChance == 0) {
        engine::Debug::LogWarning("ParticleChance is zero. Consider disabling the script since no particles will be generated");
        return;
    }
    // The upper bound is exclusive. With a chance of 50, draws 1 to 49 spawn and 50 to 99 do not.
    const int r = engine::Random::Range(1, 100);
    if (r < particleChance && particles)
        engine::Instantiate(*particles, transform().position(), transform().rotation(), &transform());
}

}  // namespace game
