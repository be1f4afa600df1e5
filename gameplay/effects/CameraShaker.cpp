/*
 * Spends one strength value, shared by all shakers through the engine's state, a little in each
 * LateUpdate. The strength is lowered first and the lowered value sets the size of the jitter.
 */
#include "gameplay/effects/CameraShaker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

namespace {
struct ShakeState {
    float shake = 0;
};
}  // namespace

float& CameraShaker::shake() { return engine::Engine::Get().State<ShakeState>().shake; }

void CameraShaker::Start() {
    shake() = 20;
    initialPosition = transform().position();
}

void CameraShaker::LateUpdate() {
    // A reference to the shared value, so the subtraction below is seen by everyone; two active
    // shakers drain it twice as fast.
    float& strength = shake();
    if (strength <= 0) {
        isShaking = false;
        return;
    }
    strength -= static_cast<float>(shakeDecay);
    // Without a fixed base, the position read here still contains the last jitter unless something
    // has placed the object since.
    if (!keepInitialPosition) initialPosition = transform().position();
    const engine::Vector3 jitter(engine::Random::Range(-1.4f, 1.4f), engine::Random::Range(-1.2f, 1.2f),
                                 engine::Random::Range(-1.2f, 1.2f));
    // From a strength of 20 the first frame uses 18, so x moves by at most 1.4 × 18 × 0.002 =
    // 0.0504 units.
    transform().SetPosition(initialPosition + jitter * (strength * 0.002f));
    isShaking = true;
}

void CameraShaker::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("initialPosition", initialPosition);
    r("keepInitialPosition", keepInitialPosition);
    r("shakeDecay", shakeDecay);
    r("isShaking", isShaking);
}

}  // namespace game
