#include "gameplay/effects/EffectsModule.h"

#include "gameplay/effects/BoomBox.h"
#include "gameplay/effects/BoxEmitter.h"
#include "gameplay/effects/CameraShaker.h"

namespace game {

void RegisterEffects() {
    engine::Register<BoomBox>();
    engine::Register<CameraShaker>();
    engine::Register<BoxEmitter>();
}

}  // namespace game
