/*
 * Looks for the batcher once, at start, so one that joins the scene later is not asked to combine.
 */
#include "gameplay/effects/CallRunTimeBatcher.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "gameplay/effects/RuntimeBatcher.h"

namespace game {

void CallRunTimeBatcher::Start() {
    if (auto* b = engine::FindObjectOfType<RuntimeBatcher>())
        b->CombineMeshes();
    else
        engine::Debug::LogWarning("CallRunTimeBatcher on '{}': the scene has no RuntimeBatcher", name());
}

}  // namespace game
