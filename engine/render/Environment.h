// Environment: the lighting, fog and sky of a frame, as the renderer consumes it. The render system fills it
// from the scene's Light and RenderSettings; the values here are the defaults of a scene that has neither
// (and the in-class defaults of those components, so there is one source).
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Environment {
    Vector3 lightDirection = Vector3{-0.32f, -0.77f, 0.56f}.normalized();  // direction the light travels
    Color lightColor = {0.95f, 0.92f, 0.85f, 1};
    float lightIntensity = 1;
    Color ambientSky = {0.34f, 0.37f, 0.44f, 1};
    Color ambientGround = {0.22f, 0.2f, 0.19f, 1};
    bool fog = false;
    Color fogColor = {0.7f, 0.78f, 0.86f, 1};
    float fogStart = 40, fogEnd = 160;
    Color skyTop = {0.26f, 0.48f, 0.85f, 1};
    Color skyHorizon = {0.78f, 0.86f, 0.93f, 1};
    Color skyGround = {0.42f, 0.4f, 0.38f, 1};
};

}  // namespace engine
