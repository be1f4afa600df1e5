#include "gameplay/effects/EffectsModule.h"

#include "gameplay/effects/DestroyParticleSystem.h"

namespace game {

void RegisterEffects() { engine::Register<DestroyParticleSystem>(); }

}  // namespace game
