// DestroyParticleSystem: removes its object once the particle system on it has stopped (one-shot effects such
// as hit flashes, dust and pick-up sparkles clean up after themselves).
#pragma once

#include "engine/core/Component.h"

namespace game {

class DestroyParticleSystem : public engine::Behaviour {
    BT_OBJECT(DestroyParticleSystem, engine::Behaviour)
public:
    void Update() override;
};

}  // namespace game
