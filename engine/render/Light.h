// Light: the scene's directional light (the sun). It shines along its transform's +Z.
//
// The renderer lights the world with one directional light plus ambient: the first enabled Light on an
// active object in creation order (a scene's own sun is created with the scene, before anything spawned at
// run time). Further lights change nothing on screen but keep their fields, so effects such as a fading
// flash can run their logic on them. Without any light the world is lit by Environment's default sun.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Environment.h"

namespace engine {

class Light : public Behaviour {
    BT_OBJECT(Light, Behaviour)
  public:
    float intensity = Environment{}.lightIntensity;
    Color color = Environment{}.lightColor;

    // The light the renderer uses, or null.
    static Light* sun();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
