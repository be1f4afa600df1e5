/*
 * Registers enabled lights with RenderSystem and picks the sun from them by lowest instance ID, so
 * re-enabling a light, which changes registration order, cannot change the choice.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Light* Light::sun() {
    // Checked first so that asking for the sun without an engine yields null instead of reaching
    // RenderSystem.
    if (!Engine::Exists()) return nullptr;
    Light* best = nullptr;
    for (const auto& l : RenderSystem::Get().lights())
        if (Light* p = l.get(); p && (!best || p->GetInstanceID() < best->GetInstanceID())) best = p;
    return best;
}

void Light::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("intensity", intensity);
    r("color", color);
}

void Light::OnEnable() { RenderSystem::Get().Add(this); }

void Light::OnDisable() { RenderSystem::Get().Remove(this); }

}  // namespace engine
