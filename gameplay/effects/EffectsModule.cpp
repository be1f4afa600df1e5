#include "gameplay/effects/EffectsModule.h"

#include "gameplay/effects/BoomBox.h"
#include "gameplay/effects/BoxEmitter.h"
#include "gameplay/effects/CameraShaker.h"
#include "gameplay/effects/DestroyParticleSystem.h"

namespace game {

void RegisterEffects() {
    engine::Register<DestroyParticleSystem>();
    engine::Register<BoomBox>();
    engine::Register<CameraShaker>();
    engine::Register<BoxEmitter>();
}

}  // namespace game
