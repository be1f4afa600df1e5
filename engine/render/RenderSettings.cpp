/*
 * Enabled instances enter RenderSystem's settings list and leave it when disabled, and active()
 * picks one from that list when the frame's environment is built.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderSystem.h"

namespace engine {

RenderSettings* RenderSettings::active() {
    if (!Engine::Exists()) return nullptr;
    RenderSettings* best = nullptr;
    // The lowest instance ID wins whatever the list order: with IDs 12 and 7 enabled, 7 applies
    // until it is disabled, then 12.
    for (const auto& s : RenderSystem::Get().settings())
        if (RenderSettings* p = s.get(); p && (!best || p->GetInstanceID() < best->GetInstanceID())) best = p;
    return best;
}

void RenderSettings::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("fog", fog);
    r("fogColor", fogColor);
    r("fogStartDistance", fogStartDistance);
    r("fogEndDistance", fogEndDistance);
    r("ambientSkyColor", ambientSkyColor);
    r("ambientGroundColor", ambientGroundColor);
    r("skyTopColor", skyTopColor);
    r("skyHorizonColor", skyHorizonColor);
    r("skyGroundColor", skyGroundColor);
}

void RenderSettings::OnEnable() { RenderSystem::Get().Add(this); }

void RenderSettings::OnDisable() { RenderSystem::Get().Remove(this); }

}  // namespace engine
