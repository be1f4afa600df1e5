// GenerateParticles: by chance, spawns a particle effect on its object when the object starts. `particleChance`
// is a percentage: a draw r from 1 to 99 spawns when r < particleChance, so 100 or more always spawns, 1 never
// does, c in between with probability (c - 1) / 99. A negative chance is clamped to 1 (with a warning); 0 warns
// that the component does nothing.
#pragma once

#include "engine/core/Component.h"

namespace game {

class GenerateParticles : public engine::Behaviour {
    BT_OBJECT(GenerateParticles, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> particles;
    int particleChance = 50;

    void Reflect(engine::Reflector& r) override;
    void Start() override;
};

}  // namespace game
