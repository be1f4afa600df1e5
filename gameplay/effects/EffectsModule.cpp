#include "gameplay/effects/EffectsModule.h"

#include "gameplay/effects/CallRunTimeBatcher.h"
#include "gameplay/effects/MeshCombinerEditor.h"
#include "gameplay/effects/RuntimeBatcher.h"
#include "gameplay/effects/dREduceDrawCall.h"

namespace game {

void RegisterEffects() {
    // Draw-call merging.
    engine::Register<dREduceDrawCall>();
    engine::Register<MeshCombinerEditor>();
    engine::Register<RuntimeBatcher>();
    engine::Register<CallRunTimeBatcher>();
}

}  // namespace game
