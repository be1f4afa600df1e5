// RenderSettings: a scene's ambient light, fog and sky colours. Put one on any object of a scene; the first
// enabled one on an active object applies, otherwise Environment's defaults (a clear day, no fog) do.
// Fog is linear in the distance from the camera, from fogStartDistance (no fog) to fogEndDistance (all fog).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Environment.h"

namespace engine {

class RenderSettings : public Behaviour {
    BT_OBJECT(RenderSettings, Behaviour)
  public:
    bool fog = Environment{}.fog;
    Color fogColor = Environment{}.fogColor;
    float fogStartDistance = Environment{}.fogStart;
    float fogEndDistance = Environment{}.fogEnd;
    Color ambientSkyColor = Environment{}.ambientSky;
    Color ambientGroundColor = Environment{}.ambientGround;
    Color skyTopColor = Environment{}.skyTop;
    Color skyHorizonColor = Environment{}.skyHorizon;
    Color skyGroundColor = Environment{}.skyGround;

    // The settings in force, or null for the defaults.
    static RenderSettings* active();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
