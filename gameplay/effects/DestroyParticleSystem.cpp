/*
 * Polls the particle system every frame and destroys the object once it has stopped; an object
 * without one is left alone.
 */
#include "gameplay/effects/DestroyParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void DestroyParticleSystem::Update() {
    auto* ps = GetComponent<engine::ParticleSystem>();
    if (ps && ps->isStopped()) engine::Destroy(&gameObject());
}

}  // namespace game
